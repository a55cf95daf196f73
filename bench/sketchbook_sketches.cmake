# Opening the sketches tab with 1,000 sketch files (a desktop page and the phone's full
# list) against parsing the same files with nlohmann-json alone.
scrivora_bench(NAME sketchbook_sketches SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/sketchbook_sketches.cpp
               LIBS scrivora_sketchbook scrivora_testsupport)
