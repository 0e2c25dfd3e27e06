/*
 * Fills the table of libcurl functions: global set-up, single transfers, header lists and the
 * multi interface that drives several transfers together.
 */
#include "engine/http/CurlLibrary.h"

namespace engine {

void CurlLibrary::Bind(SharedLibrary& library) {
    // Each name must match its member, as Find casts the address to the member's type. A missing
    // name is recorded as the library's error.
    library.Find("curl_global_init", global_init);
    library.Find("curl_easy_init", easy_init);
    library.Find("curl_easy_cleanup", easy_cleanup);
    library.Find("curl_easy_setopt", easy_setopt);
    library.Find("curl_easy_getinfo", easy_getinfo);
    library.Find("curl_easy_strerror", easy_strerror);
    library.Find("curl_slist_append", slist_append);
    library.Find("curl_slist_free_all", slist_free_all);
    library.Find("curl_multi_init", multi_init);
    library.Find("curl_multi_cleanup", multi_cleanup);
    library.Find("curl_multi_add_handle", multi_add_handle);
    library.Find("curl_multi_remove_handle", multi_remove_handle);
    library.Find("curl_multi_perform", multi_perform);
    library.Find("curl_multi_info_read", multi_info_read);
}

}  // namespace engine
