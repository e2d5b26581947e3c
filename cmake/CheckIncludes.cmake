# cmake -DSRC=<src folder> -P CheckIncludes.cmake
# A project header is included by its path under src/ ("folder/name.h"), so
# the layer guards see it; a bare name would be found beside the including
# file and slip past them. Generated headers (ui_*.h, *.moc) are bare.
file(GLOB_RECURSE files "${SRC}/*.cpp" "${SRC}/*.h")
set(bare)
foreach(file IN LISTS files)
  file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "\"([^\"/]+)\"")
      continue()
    endif()
    set(name "${CMAKE_MATCH_1}")
    if(NOT name MATCHES "^ui_.*\\.h$|\\.moc$")
      file(RELATIVE_PATH rel "${SRC}" "${file}")
      list(APPEND bare "${rel}: ${name}")
    endif()
  endforeach()
endforeach()
if(bare)
  list(JOIN bare "\n  " text)
  message(FATAL_ERROR "Include these by their path under src/ (folder/name.h):\n  ${text}")
endif()
