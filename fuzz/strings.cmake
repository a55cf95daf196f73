# Peers' text through the sanitisers, the tolerant comparison and the text helpers.
scrivora_fuzz(NAME strings SOURCE ${PROJECT_SOURCE_DIR}/fuzz/strings.cpp LIBS scrivora_core)

# The unit tests of core/text (string utilities, sanitising, tolerant comparison): the core
# module only collects core/tests, so this folder registers its own test program.
if(NOT SCRIVORA_FUZZ)
  scrivora_module_tests(core_text ${PROJECT_SOURCE_DIR}/core/text scrivora_core)
endif()
