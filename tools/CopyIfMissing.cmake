# cmake -DSOURCE=<file> -DTARGET=<file> -P CopyIfMissing.cmake
# Copies SOURCE to TARGET only when there is no TARGET: a file the player has saved over it (or
# a link he put in its place) is his and stays as it is.
if(NOT DEFINED SOURCE OR NOT DEFINED TARGET)
  message(FATAL_ERROR "CopyIfMissing.cmake needs -DSOURCE=... and -DTARGET=...")
endif()
if(NOT EXISTS "${TARGET}" AND NOT IS_SYMLINK "${TARGET}")
  get_filename_component(folder "${TARGET}" DIRECTORY)
  file(MAKE_DIRECTORY "${folder}")
  file(COPY_FILE "${SOURCE}" "${TARGET}")
endif()
