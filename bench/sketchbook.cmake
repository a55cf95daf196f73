# The match archive: start-up with 500 archived 16-player matches (agreeing table against
# the rebuild), the round-end rewrite of a late-round Chain file beside the same record
# through libprotobuf's generated code, and a 34-frame chain GIF. protobuf is a dependency
# of this benchmark only.
if(SCRIVORA_BENCH)
  find_package(Protobuf REQUIRED)
  set(archive_pb_dir ${CMAKE_CURRENT_BINARY_DIR}/sketchbook_archive_pb)
  file(MAKE_DIRECTORY ${archive_pb_dir})
  add_custom_command(
    OUTPUT ${archive_pb_dir}/sketchbook_archive.pb.cc ${archive_pb_dir}/sketchbook_archive.pb.h
    COMMAND ${Protobuf_PROTOC_EXECUTABLE} --cpp_out=${archive_pb_dir} -I ${CMAKE_CURRENT_SOURCE_DIR}
            ${CMAKE_CURRENT_SOURCE_DIR}/sketchbook_archive.proto
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/sketchbook_archive.proto ${CMAKE_CURRENT_SOURCE_DIR}/codec.proto
    COMMENT "Generating the archive benchmark's libprotobuf code")
  scrivora_bench(NAME sketchbook_archive
                 SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/sketchbook_archive.cpp ${archive_pb_dir}/sketchbook_archive.pb.cc
                         ${codec_pb_dir}/codec.pb.cc
                 LIBS scrivora_sketchbook protobuf::libprotobuf)
  # The stroke message is the codec benchmark's (bench/codec.cmake generates codec.pb.*).
  target_include_directories(bench_sketchbook_archive PRIVATE ${archive_pb_dir} ${codec_pb_dir})
  # Generated code is not ours to keep warning-free.
  set_source_files_properties(${archive_pb_dir}/sketchbook_archive.pb.cc PROPERTIES COMPILE_OPTIONS "-w")
endif()
