# Bounds what the build may hold in memory at once. A sanitizer build links test programs
# of several hundred megabytes, and its linker holds a few gigabytes for each: ninja's
# default (one job per core) can run that many links at once and lose them to the kernel's
# memory limit on a machine of 24 GiB. Links take a pool sized from the machine's memory;
# compiles stay one per core (ninja -j). SCRIVORA_LINK_JOBS overrides the size.
include_guard(GLOBAL)

cmake_host_system_information(RESULT scrivora_total_mib QUERY TOTAL_PHYSICAL_MEMORY)
cmake_host_system_information(RESULT scrivora_cores QUERY NUMBER_OF_LOGICAL_CORES)
# A sanitizer link of the whole client takes about 3.5 GiB (lld, measured); half of the
# memory is left to the compiles that run beside the links.
if(SCRIVORA_SANITIZE OR SCRIVORA_TSAN OR SCRIVORA_FUZZ)
  set(scrivora_mib_per_link 3584)
else()
  set(scrivora_mib_per_link 1536)
endif()
math(EXPR scrivora_link_jobs "(${scrivora_total_mib} / 2) / ${scrivora_mib_per_link}")
if(scrivora_link_jobs LESS 1)
  set(scrivora_link_jobs 1)
endif()
if(scrivora_link_jobs GREATER scrivora_cores)
  set(scrivora_link_jobs ${scrivora_cores})
endif()
set(SCRIVORA_LINK_JOBS ${scrivora_link_jobs} CACHE STRING "Links that may run at once")
set_property(GLOBAL APPEND PROPERTY JOB_POOLS scrivora_link=${SCRIVORA_LINK_JOBS})
set(CMAKE_JOB_POOL_LINK scrivora_link)
message(STATUS "Link pool: ${SCRIVORA_LINK_JOBS} at once (${scrivora_total_mib} MiB, ${scrivora_cores} cores)")
