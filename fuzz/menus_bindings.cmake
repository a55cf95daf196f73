# The stored shortcut bindings: the binding reader and the validation of a load.
scrivora_fuzz(NAME menus_bindings SOURCE ${PROJECT_SOURCE_DIR}/fuzz/menus_bindings.cpp
  LIBS scrivora_menus)
