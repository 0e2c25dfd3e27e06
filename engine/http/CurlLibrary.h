// libcurl, loaded when the first request is sent rather than with the program: a run that
// sends none never loads it nor the TLS, SSH, LDAP and Kerberos libraries it brings (see
// SharedLibrary).
#pragma once

#include <curl/curl.h>

#include <string>

#include "engine/base/SharedLibrary.h"

namespace engine {

struct CurlLibrary : LibraryTable<CurlLibrary> {
    decltype(&::curl_global_init) global_init = nullptr;
    decltype(&::curl_easy_init) easy_init = nullptr;
    decltype(&::curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&::curl_easy_setopt) easy_setopt = nullptr;
    decltype(&::curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&::curl_easy_strerror) easy_strerror = nullptr;
    decltype(&::curl_slist_append) slist_append = nullptr;
    decltype(&::curl_slist_free_all) slist_free_all = nullptr;
    decltype(&::curl_multi_init) multi_init = nullptr;
    decltype(&::curl_multi_cleanup) multi_cleanup = nullptr;
    decltype(&::curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&::curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&::curl_multi_perform) multi_perform = nullptr;
    decltype(&::curl_multi_info_read) multi_info_read = nullptr;

    static constexpr const char* kName = "libcurl";
    static constexpr const char* kFile = "libcurl.so.4";
    void Bind(SharedLibrary& library);
};

}  // namespace engine
