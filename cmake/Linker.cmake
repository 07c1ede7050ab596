# GNU ld takes about three times the CPU time of gold for the same executables,
# and the tree links some sixty of them. gold comes with binutils, so every
# machine with a compiler has it; GAME_FAST_LINK=OFF keeps the compiler's own.
# The libFuzzer build (scripts/fuzz) keeps the compiler's own linker.
option(GAME_FAST_LINK "Link with gold" ON)

if(GAME_FAST_LINK AND NOT GAME_FUZZ)
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=gold GAME_GOLD_LINKS)
  if(GAME_GOLD_LINKS)
    add_link_options(-fuse-ld=gold)
  endif()
endif()
