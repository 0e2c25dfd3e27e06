/*
 * Stamps ReqBaseData and ReqBodyData records with ServerUtil's current ids and version.
 */
#include "net/ServerEnvelopes.h"

#include "net/ServerUtil.h"

namespace hx {

ReqBaseData::ReqBaseData() : app_id(ServerUtil::appId), user_id(ServerUtil::userId) {}

ReqBodyData::ReqBodyData() : version(ServerUtil::version) {}

}  // namespace hx
