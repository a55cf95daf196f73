# The text engine's settings file (an asset that content downloads may replace) through
# its reader, and text through the size-tag rewrite.
scrivora_fuzz(NAME ui_text_settings SOURCE ${PROJECT_SOURCE_DIR}/fuzz/ui_text_settings.cpp LIBS scrivora_ui)
