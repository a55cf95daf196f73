# Outside texts and bytes the core decodes: version texts and records from servers and
# peers, stored setting texts (numbers, enumeration names, JSON sets and maps), HTML colours.
scrivora_fuzz(NAME core_inputs SOURCE ${PROJECT_SOURCE_DIR}/fuzz/core_inputs.cpp LIBS scrivora_core)
