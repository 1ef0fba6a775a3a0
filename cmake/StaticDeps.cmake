# Cross builds link the libraries as static archives built by tools/platform/build-deps.sh.
# Their CMake files name only the "-static" targets and leave out what the archives need
# beneath them, so both are said here.
foreach(lib SDL2_image SDL2_ttf)
  if(NOT TARGET ${lib}::${lib})
    add_library(${lib}::${lib} INTERFACE IMPORTED)
    set_target_properties(${lib}::${lib} PROPERTIES INTERFACE_LINK_LIBRARIES ${lib}::${lib}-static)
  endif()
endforeach()
# By full path: a bare -lname sends emcc to fetch its own port of the library.
set(LASTSIP_STATIC_ARCHIVES)
foreach(name vorbisfile vorbis theoradec ogg harfbuzz freetype png16 z)
  find_library(LASTSIP_LIB_${name} NAMES lib${name}.a NO_CMAKE_SYSTEM_PATH)
  # Only some builds shape text with HarfBuzz; the rest are all needed.
  if(NOT LASTSIP_LIB_${name} AND NOT name STREQUAL "harfbuzz")
    message(FATAL_ERROR "lib${name}.a is not in the prefix")
  endif()
  if(LASTSIP_LIB_${name})
    list(APPEND LASTSIP_STATIC_ARCHIVES ${LASTSIP_LIB_${name}})
  endif()
endforeach()
# On the vorbisfile target, which the engine links last, with SDL again at the end for the
# linkers that read archives in one pass.
set_property(TARGET PkgConfig::VORBIS APPEND PROPERTY INTERFACE_LINK_LIBRARIES ${LASTSIP_STATIC_ARCHIVES}
                                                                               SDL2::SDL2-static)
# GLM is headers only and has no target in the prefix.
find_path(LASTSIP_GLM_INCLUDE glm/glm.hpp REQUIRED NO_CMAKE_SYSTEM_PATH)
include_directories(SYSTEM ${LASTSIP_GLM_INCLUDE})
