// A receiver of the bridge's parsed result texts, and the one listener of the platform SDK.
#pragma once

#include <map>
#include <string>

namespace hx {

class IPlatformCallback {
  public:
    virtual ~IPlatformCallback() = default;
    virtual void onCallback(const std::map<std::string, std::string>& iDict) = 0;
};

class PlatformSdkListener {
  public:
    virtual ~PlatformSdkListener() = default;
    virtual void onCallBack(int iCode, const std::string& iMsg) = 0;
};

}  // namespace hx
