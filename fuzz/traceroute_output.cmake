# Outside text as a traceroute program's output lines.
scrivora_fuzz(NAME traceroute_output SOURCE ${PROJECT_SOURCE_DIR}/fuzz/traceroute_output.cpp LIBS scrivora_net)
