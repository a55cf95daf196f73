# The battle-royale service's answers and bodies, one target per decoder family.
foreach(name royale_join royale_events royale_leaderboard royale_bodies royale_numbers)
  scrivora_fuzz(NAME ${name} SOURCE ${PROJECT_SOURCE_DIR}/fuzz/${name}.cpp LIBS scrivora_ai)
endforeach()
