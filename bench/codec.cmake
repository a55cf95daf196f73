# The record codec against libprotobuf's generated code on the same drawing-sized message.
# protobuf is a dependency of this benchmark only.
if(SCRIVORA_BENCH)
  find_package(Protobuf REQUIRED)
  set(codec_pb_dir ${CMAKE_CURRENT_BINARY_DIR}/codec_pb)
  file(MAKE_DIRECTORY ${codec_pb_dir})
  add_custom_command(
    OUTPUT ${codec_pb_dir}/codec.pb.cc ${codec_pb_dir}/codec.pb.h
    COMMAND ${Protobuf_PROTOC_EXECUTABLE} --cpp_out=${codec_pb_dir} -I ${CMAKE_CURRENT_SOURCE_DIR}
            ${CMAKE_CURRENT_SOURCE_DIR}/codec.proto
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/codec.proto
    COMMENT "Generating the benchmark's libprotobuf code")
  scrivora_bench(NAME codec SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/codec.cpp ${codec_pb_dir}/codec.pb.cc
                 LIBS scrivora_platform_codec protobuf::libprotobuf)
  target_include_directories(bench_codec PRIVATE ${codec_pb_dir})
  # Generated code is not ours to keep warning-free.
  set_source_files_properties(${codec_pb_dir}/codec.pb.cc PROPERTIES COMPILE_OPTIONS "-w")
endif()
