# GNU ld takes about three times the CPU time of gold or lld for the same
# executables, and the tree links some sixty of them. The normal build links
# with gold, which comes with binutils; the sanitized build with lld (installed
# with clang by scripts/bootstrap --clang), as gold warns about every
# sanitizer-instrumented executable. Either falls back to the compiler's own
# linker where it does not link; the libFuzzer build (scripts/fuzz) keeps that
# one. GAME_FAST_LINK=OFF keeps it everywhere.
option(GAME_FAST_LINK "Link with gold, or lld in the sanitized build" ON)

if(GAME_FAST_LINK AND NOT GAME_FUZZ)
  include(CheckLinkerFlag)
  if(GAME_SANITIZE)
    set(game_linker lld)
  else()
    set(game_linker gold)
  endif()
  check_linker_flag(CXX -fuse-ld=${game_linker} GAME_${game_linker}_LINKS)
  if(GAME_${game_linker}_LINKS)
    add_link_options(-fuse-ld=${game_linker})
  endif()
endif()
