# The lobby's settings record (16 players, 50 banned ids) through the game's codec and
# libprotobuf's generated code, and the bytes per second of the host's 2-s rebroadcast.
# protobuf is a dependency of this benchmark only.
if(SCRIVORA_BENCH)
  find_package(Protobuf REQUIRED)
  set(lobby_pb_dir ${CMAKE_CURRENT_BINARY_DIR}/lobby_pb)
  file(MAKE_DIRECTORY ${lobby_pb_dir})
  add_custom_command(
    OUTPUT ${lobby_pb_dir}/lobby_settings_record.pb.cc ${lobby_pb_dir}/lobby_settings_record.pb.h
    COMMAND ${Protobuf_PROTOC_EXECUTABLE} --cpp_out=${lobby_pb_dir} -I ${CMAKE_CURRENT_SOURCE_DIR}
            ${CMAKE_CURRENT_SOURCE_DIR}/lobby_settings_record.proto
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/lobby_settings_record.proto
    COMMENT "Generating the lobby benchmark's libprotobuf code")
  scrivora_bench(NAME lobby SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/lobby_settings_record.cpp ${lobby_pb_dir}/lobby_settings_record.pb.cc
                 LIBS scrivora_lobby protobuf::libprotobuf)
  target_include_directories(bench_lobby PRIVATE ${lobby_pb_dir})
  set_source_files_properties(${lobby_pb_dir}/lobby_settings_record.pb.cc PROPERTIES COMPILE_OPTIONS "-w")
endif()
