# Saved-match files (".zom") and the meta table "matchMetaInfo" through their decoders,
# the export lists and the log text form of what decodes.
scrivora_fuzz(NAME sketchbook_match_files SOURCE ${PROJECT_SOURCE_DIR}/fuzz/sketchbook_match_files.cpp
  LIBS scrivora_sketchbook)
