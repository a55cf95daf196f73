# The economy's answers (inventory pages, item prices, the two scripts' results) through the
# inventory and price readers, and the character catalogue and skeleton data files.
scrivora_fuzz(NAME account_economy SOURCE ${PROJECT_SOURCE_DIR}/fuzz/account_economy.cpp
  LIBS scrivora_account scrivora_catalogue)
