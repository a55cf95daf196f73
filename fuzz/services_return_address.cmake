# The sign-in stand-ins' check of the return address a browser request names.
scrivora_fuzz(NAME services_return_address SOURCE ${PROJECT_SOURCE_DIR}/fuzz/services_return_address.cpp
  LIBS scrivora_services)
