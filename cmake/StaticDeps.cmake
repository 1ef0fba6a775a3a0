# Builds that link the libraries built by tools/platform/build-deps.sh in as static archives.
# Their CMake files name only the "-static" targets and leave out what the archives need
# beneath them, so both are said here.
foreach(lib SDL2_image SDL2_ttf)
  if(NOT TARGET ${lib}::${lib})
    add_library(${lib}::${lib} INTERFACE IMPORTED)
    set_target_properties(${lib}::${lib} PROPERTIES INTERFACE_LINK_LIBRARIES ${lib}::${lib}-static)
  endif()
endforeach()
if(EMSCRIPTEN OR WIN32)
  # Everything is in the prefix.
  set(archives vorbisfile vorbis theoradec ogg harfbuzz freetype png16 z)
  set(shared)
else()
  # SDL2 and what the game alone brings: fontconfig is the system's, and so are what it
  # loads anyway (FreeType, libpng, zlib) and Ogg and the Vorbis codec.
  set(archives vorbisfile theoradec harfbuzz)
  pkg_check_modules(VORBIS_CODEC REQUIRED IMPORTED_TARGET vorbis)
  set(shared PkgConfig::VORBIS_CODEC)
endif()
# By full path: a bare -lname sends emcc to fetch its own port of the library.
set(LASTSIP_STATIC_ARCHIVES)
foreach(name ${archives})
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
set_property(TARGET PkgConfig::VORBIS APPEND PROPERTY INTERFACE_LINK_LIBRARIES ${LASTSIP_STATIC_ARCHIVES} ${shared}
                                                                               SDL2::SDL2-static)
# GLM is headers only and has no target in the prefix; Linux uses the system's.
if(EMSCRIPTEN OR WIN32)
  find_path(LASTSIP_GLM_INCLUDE glm/glm.hpp REQUIRED NO_CMAKE_SYSTEM_PATH)
  include_directories(SYSTEM ${LASTSIP_GLM_INCLUDE})
endif()
# libsodium (the racks' commitments), built into the prefix for every target we ship.
find_library(LASTSIP_LIB_sodium NAMES libsodium.a REQUIRED NO_CMAKE_SYSTEM_PATH)
find_path(LASTSIP_SODIUM_INCLUDE sodium.h REQUIRED NO_CMAKE_SYSTEM_PATH)
add_library(lastsip_sodium INTERFACE IMPORTED)
set_target_properties(lastsip_sodium PROPERTIES INTERFACE_LINK_LIBRARIES "${LASTSIP_LIB_sodium}"
                                                INTERFACE_INCLUDE_DIRECTORIES "${LASTSIP_SODIUM_INCLUDE}")
if(WIN32)
  # The static library's headers must not ask for a DLL's imports; its random source is
  # RtlGenRandom, in advapi32.
  set_property(TARGET lastsip_sodium APPEND PROPERTY INTERFACE_COMPILE_DEFINITIONS SODIUM_STATIC=1)
  set_property(TARGET lastsip_sodium APPEND PROPERTY INTERFACE_LINK_LIBRARIES advapi32)
endif()
set(LASTSIP_SODIUM lastsip_sodium)
