#pragma once

#include <string_view>

/// The attributes that the activity's account service knows.
namespace rivod::AttrName {

inline constexpr std::string_view APP_NAME = "app_name";
inline constexpr std::string_view APP_KEY = "app_key";
inline constexpr std::string_view APP_ID = "app_id";
inline constexpr std::string_view CHANNEL_ID = "channel_id";
inline constexpr std::string_view USER_NAME = "user_name";
inline constexpr std::string_view USER_ID = "user_id";
inline constexpr std::string_view SESSION_ID = "session_id";
inline constexpr std::string_view ACCOUNT_TYPE = "account_type";
inline constexpr std::string_view ROLE_ID = "role_id";
inline constexpr std::string_view ROLE_NAME = "role_name";
inline constexpr std::string_view ROLE_LEVEL = "role_level";
inline constexpr std::string_view ROLE_CREATE_TIME = "role_create_time";
inline constexpr std::string_view ROLE_LEVELUP_TIME = "role_levelup_time";
inline constexpr std::string_view ROLE_POWER = "role_power";
inline constexpr std::string_view ZONE_ID = "zone_id";
inline constexpr std::string_view ZONE_NAME = "zone_name";
inline constexpr std::string_view SERVER_ID = "server_id";
inline constexpr std::string_view SERVER_NAME = "server_name";
inline constexpr std::string_view SAVED_BALANCE = "saved_balance";
inline constexpr std::string_view VIP_LEVEL = "vip_level";
inline constexpr std::string_view IS_VIP = "isVip";
inline constexpr std::string_view LEVEL = "level";
inline constexpr std::string_view TYPE = "type";
inline constexpr std::string_view PARTY_NAME = "party_name";
inline constexpr std::string_view PAY_TYPE = "pay_type";
inline constexpr std::string_view REAL_PRICE = "real_price";
inline constexpr std::string_view ORGIN_PRICE = "orgin_price";
inline constexpr std::string_view ITEM_COUNT = "item_count";
inline constexpr std::string_view GOODS_NUM = "goods_num";
inline constexpr std::string_view ITEM_ID = "item_id";
inline constexpr std::string_view ITEM_LOCAL_ID = "item_local_id";
inline constexpr std::string_view ITEM_SERVER_ID = "item_server_id";
inline constexpr std::string_view ITEM_NAME = "item_name";
inline constexpr std::string_view ITEM_DESC = "item_desc";
inline constexpr std::string_view BILL_NUMBER = "bill_number";
inline constexpr std::string_view GIFT_ID = "gift_id";
inline constexpr std::string_view RATIO = "ratio";
inline constexpr std::string_view COIN_NUM = "coin_num";
inline constexpr std::string_view CP_CALLBACK_URL = "cp_callback_url";
inline constexpr std::string_view DATA_TYPE = "data_type";
inline constexpr std::string_view EXTRA_PARAMS = "extra_params";
inline constexpr std::string_view RESULT_CODE = "result_code";

}  // namespace rivod::AttrName
