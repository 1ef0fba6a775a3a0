# Fails when any test left something in the stand-in HOME (it writes where a player's
# files live), naming what it left.   cmake -DHOME_DIR=DIR -P CheckTestHome.cmake
file(GLOB_RECURSE left LIST_DIRECTORIES true "${HOME_DIR}/*" "${HOME_DIR}/.*")
if(left)
  list(JOIN left "\n  " shown)
  message(FATAL_ERROR "Tests wrote into HOME or an XDG folder (give the test a data folder of its own):\n  ${shown}")
endif()
message(STATUS "Nothing was written into HOME or the XDG folders")
