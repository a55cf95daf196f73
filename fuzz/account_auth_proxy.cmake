# The auth proxy's answer on the return address: the query split, the "loginResult"
# decoding (percent, blanks as "+", Base64, JSON) and the verdict mapping, through both
# return channels' entry points.
scrivora_fuzz(NAME account_auth_proxy SOURCE ${PROJECT_SOURCE_DIR}/fuzz/account_auth_proxy.cpp
  LIBS scrivora_account)
