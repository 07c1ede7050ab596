# GAME_SANITIZE builds everything under AddressSanitizer and UndefinedBehaviorSanitizer,
# stopping at the first report so a finding fails the test that caused it.
option(GAME_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer (clang)" OFF)

if(GAME_SANITIZE)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "GAME_SANITIZE needs clang (scripts/test --sanitize picks it)")
  endif()
  set(game_sanitize_flags -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_compile_options(${game_sanitize_flags} -gline-tables-only
                      -fsanitize-ignorelist=${CMAKE_CURRENT_LIST_DIR}/sanitize-ignorelist.txt)
  add_link_options(${game_sanitize_flags})
endif()
