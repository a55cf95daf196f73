# The game backend's answers: the answer decoding, the identity record read from a login
# answer and the mail and script answers.
scrivora_fuzz(NAME account_backend_answers SOURCE ${PROJECT_SOURCE_DIR}/fuzz/account_backend_answers.cpp
  LIBS scrivora_account)
