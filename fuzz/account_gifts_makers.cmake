# Gift history entries, the gift scripts' answers, badge JSON, and the referral and
# profile messages of the makers' service.
scrivora_fuzz(NAME account_gifts_makers SOURCE ${PROJECT_SOURCE_DIR}/fuzz/account_gifts_makers.cpp
  LIBS scrivora_account)
