// The vocabulary of the platform SDK: the result codes the host answers with and the argument
// keys of a payment and of a login result. Constants only.
#pragma once

namespace hx {

// The codes of all the structs here share one number space, because QelSdk::Dispatch() sorts them
// in a single switch: a value used twice among its cases would not compile. A code without a case
// there, such as 103, 104 or 109 to 116, ends in the unknown-code warning, so a new constant has
// no effect until Dispatch() handles it.
struct UserWrapper {
    static constexpr int ACTION_RET_INIT_SUCCESS = 100;
    static constexpr int ACTION_RET_INIT_FAIL = 101;
    static constexpr int ACTION_RET_LOGIN_SUCCESS = 102;
    static constexpr int ACTION_RET_LOGIN_TIMEOUT = 103;
    static constexpr int ACTION_RET_LOGIN_NO_NEED = 104;
    static constexpr int ACTION_RET_LOGIN_FAIL = 105;
    static constexpr int ACTION_RET_LOGIN_CANCEL = 106;
    static constexpr int ACTION_RET_LOGOUT_SUCCESS = 107;
    static constexpr int ACTION_RET_LOGOUT_FAIL = 108;
    static constexpr int ACTION_RET_PLATFORM_ENTER = 109;
    static constexpr int ACTION_RET_PLATFORM_BACK = 110;
    static constexpr int ACTION_RET_PAUSE_PAGE = 111;
    static constexpr int ACTION_RET_EXIT_PAGE = 112;
    static constexpr int ACTION_RET_ANTIADDICTIONQUERY = 113;
    static constexpr int ACTION_RET_REALNAMEREGISTER = 114;
    static constexpr int ACTION_RET_ACCOUNTSWITCH_SUCCESS = 115;
    static constexpr int ACTION_RET_ACCOUNTSWITCH_FAIL = 116;
    static constexpr int ACTION_RET_APPLELOGIN_SUCCESS = 117;
    static constexpr int ACTION_RET_APPLELOGIN_FAIL = 118;
    // Lies outside the 100 to 118 run of this struct but is handled exactly like
    // ACTION_RET_LOGIN_SUCCESS.
    static constexpr int CODE_LOGIN_SUCCESS_WITHOUT_SERVICE = 2120;

    static constexpr const char* LOGIN_SUC_RS_THIRDPARTY = "thirdparty";
    static constexpr const char* LOGIN_SUC_RS_UID = "uid";
    static constexpr const char* LOGIN_SUC_RS_UNAME = "uname";
    static constexpr const char* LOGIN_SUC_RS_NICKNAME = "nickName";
    static constexpr const char* LOGIN_SUC_RS_SESSION = "session";
    static constexpr const char* LOGIN_SUC_RS_EXT = "ext";
};

struct PaymentWrapper {
    // Only this code leads to a grant, through QelSdk::HandlePaid(). 201 and 202 both end in
    // PayFailed(), which drops the pending order; 208 answers a question about open orders and
    // finishes no purchase.
    static constexpr int PAYRESULT_SUCCESS = 200;
    static constexpr int PAYRESULT_FAIL = 201;
    static constexpr int PAYRESULT_CANCEL = 202;
    static constexpr int PAYRESULT_NETWORK_ERROR = 203;
    static constexpr int PAYRESULT_PRODUCTIONINFOR_INCOMPLETE = 204;
    static constexpr int PAYRESULT_INIT_SUCCESS = 205;
    static constexpr int PAYRESULT_INIT_FAIL = 206;
    static constexpr int PAYRESULT_NOW_PAYING = 207;
    // The answer to the executor function kOpenOrdersFunction: {"orders": [{"order_id", "sku",
    // "state"}, ...]}, every order the store holds open (pending or paid, not consumed).
    static constexpr int PAYRESULT_OPEN_ORDERS = 208;

    // Keys of the order's JSON object. QelSdk::pay() writes its seven fields as literals with
    // these same texts, so changing a key here does not change what is sent. The constant's name
    // is no guide to the text: ARG_THIRDPARTY_CALLBACK is "platform_callback".
    static constexpr const char* ARG_CP_ORDER_ID = "order_id";
    static constexpr const char* ARG_PRODUCT_ID = "product_id";
    static constexpr const char* ARG_PRODUCT_NAME = "product_name";
    static constexpr const char* ARG_PRODUCT_PRICE = "product_price";
    static constexpr const char* ARG_PRODUCT_COUNT = "product_count";
    static constexpr const char* ARG_ROLE_ID = "role_id";
    static constexpr const char* ARG_ROLE_NAME = "role_name";
    static constexpr const char* ARG_ROLE_GRADE = "role_grade";
    static constexpr const char* ARG_ROLE_BALANCE = "role_balance";
    static constexpr const char* ARG_SERVER_ID = "server_id";
    static constexpr const char* ARG_EXT = "ext";
    static constexpr const char* ARG_NOTIFY_URL = "notify_url";
    static constexpr const char* ARG_TRADE_CODE = "trade_code";
    static constexpr const char* ARG_CLIENT_CALLBACK = "client_callback";
    static constexpr const char* ARG_THIRDPARTY_CALLBACK = "platform_callback";
    static constexpr const char* ARG_PLATFORM_NOTIFY_URL = "platform_notify_url";
};

// Friend-list answers use separate success and error callbacks; the three share answers go to one
// callback, which gets true for 2111 and false for 2112 and 2113.
struct FacebookWrapper {
    static constexpr int FB_GET_FRIENDLIST_SUCCESS = 2001;
    static constexpr int FB_GET_FRIENDLIST_FAILED = 2002;
    static constexpr int FB_SHARE_SUCCESS = 2111;
    static constexpr int FB_SHARE_FAILED = 2112;
    static constexpr int FB_SHARE_CANCEL = 2113;
};

// Results of three ad kinds. The numbers have gaps (12315 to 12319, 12325), so they cannot be
// walked as a range.
struct AdWrapper {
    static constexpr int AD_INTERSTITIAL_REQUEST_SUCCESS = 12300;
    static constexpr int AD_INTERSTITIAL_REQUEST_FAIL = 12301;
    static constexpr int AD_INTERSTITIAL_CLOSE = 12302;
    static constexpr int AD_INTERSTITIAL_DISPLAYED = 12303;
    static constexpr int AD_INTERSTITIAL_CLICKED = 12304;
    static constexpr int AD_INTERSTITIAL_READY = 12305;
    static constexpr int AD_INTERSTITIAL_UNREADY = 12306;
    static constexpr int AD_REWARD_REQUEST_SUCCESS = 12307;
    static constexpr int AD_REWARD_REQUEST_ERROR = 12308;
    static constexpr int AD_REWARD_DISPLAYED = 12309;
    static constexpr int AD_REWARD_CLOSED = 12310;
    static constexpr int AD_REWARD_CLICKED = 12311;
    // The one code that runs the reward callback; AD_REWARD_CLOSED is merely logged, so closing
    // the ad by itself pays nothing.
    static constexpr int AD_REWARD_GETREWARD = 12312;
    static constexpr int AD_REWARD_READY = 12313;
    static constexpr int AD_REWARD_UNREADY = 12314;
    static constexpr int AD_BANNER_REQUEST_SUCCESS = 12320;
    static constexpr int AD_BANNER_REQUEST_ERROR = 12321;
    static constexpr int AD_BANNER_DISPLAYED = 12322;
    static constexpr int AD_BANNER_CLOSED = 12323;
    static constexpr int AD_BANNER_CLICKED = 12324;
    static constexpr int AD_BANNER_READY = 12326;
    static constexpr int AD_BANNER_UNREADY = 12327;
    // Sits after the banner codes although it belongs to the interstitial. It runs the same
    // callback as AD_INTERSTITIAL_CLOSE, and whichever of the two arrives first uses it up.
    static constexpr int AD_INTERSTITIAL_GETREWARD = 12328;
};

// Results of the cloud save: a login starts the load, and both load answers, success or failure,
// open the upload of cloud data.
struct GoogleServiceWrapper {
    static constexpr int GP_LOGIN_SUCCESS = 12400;
    static constexpr int GP_LOGIN_FAIL = 12401;
    static constexpr int GP_SERVICE_LOAD_DATA_SUCCESS = 12402;
    static constexpr int GP_SERVICE_LOAD_DATA_FAIL = 12403;
};

}  // namespace hx
