# The automatic log upload's preparation of a large log: the dumps, the read through a
# copy and the zip (goal: a 50 MB log in under 2 s, inside the 5 s quit deadline).
scrivora_bench(NAME reports_log_upload SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/reports_log_upload.cpp LIBS scrivora_app)
