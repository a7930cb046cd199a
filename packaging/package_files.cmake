# The files a Debian package must carry beside the programs, installed by the same rules into
# an install tree and into the package that cpack makes of it.

find_program(TS10_GZIP gzip REQUIRED)

# Installs each file gzipped into DESTINATION, as Debian wants manual pages and changelogs:
# at the highest compression and without the name and time stamp (gzip -9n), so the same
# source always gives the same bytes.
function(ts10_install_gzipped destination)
  foreach(source ${ARGN})
    get_filename_component(name ${source} NAME)
    set(copy ${PROJECT_BINARY_DIR}/gzipped/${name})
    add_custom_command(OUTPUT ${copy}.gz
      COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/${source} ${copy}
      COMMAND ${TS10_GZIP} -9nf ${copy}
      DEPENDS ${PROJECT_SOURCE_DIR}/${source} VERBATIM)
    string(MAKE_C_IDENTIFIER ${name} target)
    add_custom_target(gzip_${target} ALL DEPENDS ${copy}.gz)
    install(FILES ${copy}.gz DESTINATION ${destination})
  endforeach()
endfunction()

# Installs the copyright file into DESTINATION, in Debian's machine-readable form, made from
# LICENSE: its copyright line, and its terms with each line indented and each empty line a dot.
function(ts10_install_copyright destination)
  set(licence ${PROJECT_SOURCE_DIR}/LICENSE)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${licence})
  file(READ ${licence} text)
  if(NOT text MATCHES "Copyright \\(c\\) ([^\n]+)\n")
    message(FATAL_ERROR "LICENSE has no line \"Copyright (c) YEARS HOLDERS\"")
  endif()
  set(TS10_COPYRIGHT ${CMAKE_MATCH_1})
  string(FIND "${text}" "Permission is hereby granted" terms)
  if(terms EQUAL -1)
    message(FATAL_ERROR "LICENSE holds no terms beginning \"Permission is hereby granted\"")
  endif()
  string(SUBSTRING "${text}" ${terms} -1 text)
  string(STRIP "${text}" text)
  string(REPLACE "\n\n" "\n.\n" text "${text}")
  string(REPLACE "\n" "\n " TS10_LICENSE_TEXT " ${text}")
  configure_file(${PROJECT_SOURCE_DIR}/packaging/copyright.in ${PROJECT_BINARY_DIR}/copyright @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/copyright DESTINATION ${destination})
endfunction()
