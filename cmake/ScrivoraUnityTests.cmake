# Test programs compile in unity batches: a test file is short, but it includes the
# headers of the subsystem it tests, and each file compiled alone instantiates and emits
# the same templates and inline functions again (most of a test file's compile time). A
# batch of eight emits them once. Product libraries compile file by file, as written.
include_guard(GLOBAL)
option(SCRIVORA_UNITY_TESTS "Compile test programs in unity batches" ON)
set(SCRIVORA_UNITY_BATCH 8 CACHE STRING "Test files per unity batch")

# Test files that define helpers under a name another test file of their program also
# uses (an anonymous-namespace function or constant, a rig type), or that include two
# product headers whose names clash: they compile alone.
set(SCRIVORA_UNITY_SEPARATE
  app/tests/SceneFlowTest.cpp
  catalogue/tests/SkeletonLoadingTest.cpp
  cosmetics/rating/tests/RatingManagerTest.cpp
  cosmetics/tests/PlayerHeadTest.cpp
  cosmetics/tests/SceneLookupTablesTest.cpp
  cosmetics/tests/screen/AvatarViewerScreenTest.cpp
  cosmetics/tests/screen/CharacterScreenTest.cpp
  cosmetics/tests/screen/CodePanelsScreenTest.cpp
  cosmetics/tests/screen/PlayerListCardViewerScreenTest.cpp
  drawing/tests/DrawingContainerLookupTest.cpp
  drawing/tests/ExportTest.cpp
  canvas/tests/screen/PixelAndLayersScreenTest.cpp
  drawing/tests/screen/SpawnedDrawingScreenTest.cpp
  drawing/tests/screen/StrokeToolsScreenTest.cpp
  lobby/canvas/contributors/tests/screen/PaletteAndContributorsScreenTest.cpp
  lobby/tests/RelayChoiceTest.cpp
  match/tests/WordListTest.cpp
  match/tests/screen/PlayerListScreenTest.cpp
  menus/tests/LobbyListTest.cpp
  menus/tests/screen/SettingsPanelScreenTest.cpp
  modes/ai/classifier/tests/ShippedClassifierTest.cpp
  modes/ai/royale/ships/tests/screen/RoyaleShipsScreenTest.cpp
  modes/ai/royale/tests/screen/BattleRoyaleLobbyScreensTest.cpp
  modes/ai/royale/tests/screen/BattleRoyaleSceneScreenTest.cpp
  modes/chain/tests/ChainDeparturesTest.cpp
  modes/chain/tests/ChainForgedMessagesTest.cpp
  modes/chain/tests/ChainModeStateTest.cpp
  modes/chain/tests/ChainModeWireTest.cpp
  platform/codec/tests/PngImageTest.cpp
  platform/codec/tests/PngStripEncoderTest.cpp
  sketchbook/wordlists/tests/screen/LocalWordlistBrowserScreenTest.cpp
  sketchbook/wordlists/tests/screen/RemoteWordlistBrowserScreenTest.cpp
  sketchbook/wordlists/tests/screen/WordlistEditorScreenTest.cpp
  sketchbook/wordlists/tests/screen/WordlistWindowScreenTest.cpp
  tools/services/tests/integration/RelayTicketLoopbackTest.cpp
  tools/services/tests/integration/ServicesAttackLoopbackTest.cpp
  tools/services/tests/integration/YouTubeChatLoopbackTest.cpp
  tools/services/tests/integration/YouTubeSignInLoopbackTest.cpp
  transport/dtls/tests/integration/DtlsLoopbackTest.cpp
  ui/tests/AutoScrollersTest.cpp
  ui/tests/DotsIndicatorsTest.cpp
  ui/tests/EscapeShortcutsTest.cpp
  ui/tests/ScreenScalingTest.cpp
  ui/tests/ScrollHelpersTest.cpp
)

# Heavy compiles (a batch of sanitizer-built test files takes up to about 1.5 GiB) share a
# pool sized from the machine's memory, so that they and the links fit beside each other.
math(EXPR scrivora_test_compile_jobs "(${scrivora_total_mib} / 2) / 1536")
if(scrivora_test_compile_jobs LESS 1)
  set(scrivora_test_compile_jobs 1)
endif()
set_property(GLOBAL APPEND PROPERTY JOB_POOLS scrivora_test_compile=${scrivora_test_compile_jobs})

# scrivora_unity_test_program(<target> <sources...>)
function(scrivora_unity_test_program target)
  if(NOT SCRIVORA_UNITY_TESTS)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${SCRIVORA_UNITY_BATCH}
                                             JOB_POOL_COMPILE scrivora_test_compile)
  # g++ takes a file included into the batch for a header, and warns of its types that use
  # the file's anonymous namespace; compiled alone the same file is fine.
  target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  foreach(source ${ARGN})
    file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${source})
    if(relative IN_LIST SCRIVORA_UNITY_SEPARATE)
      set_source_files_properties(${source} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
endfunction()
