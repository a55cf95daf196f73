scrivora_fuzz(NAME ui_richtext SOURCE ${PROJECT_SOURCE_DIR}/fuzz/ui_richtext.cpp LIBS scrivora_platform_ui)
