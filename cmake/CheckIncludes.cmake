# cmake -DSRC=<src folder> -P CheckIncludes.cmake
# A project header is included by its path under src/ ("folder/name.h"), so
# the layer guards see it. A bare name would be found beside the including
# file and slip past them, and so would a path that climbs with ".."
# ("../budget/budget_data.h"), which the compiler resolves from the including
# file's folder before it looks at the guards. Generated headers (ui_*.h,
# *.moc) are bare.
file(GLOB_RECURSE files "${SRC}/*.cpp" "${SRC}/*.h")
set(bare)
set(climbing)
foreach(file IN LISTS files)
  file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  file(RELATIVE_PATH rel "${SRC}" "${file}")
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "\"([^\"]+)\"")
      continue()
    endif()
    set(name "${CMAKE_MATCH_1}")
    if(name MATCHES "(^|/)\\.\\.?(/|$)")
      list(APPEND climbing "${rel}: ${name}")
    elseif(NOT name MATCHES "/" AND NOT name MATCHES "^ui_.*\\.h$|\\.moc$")
      list(APPEND bare "${rel}: ${name}")
    endif()
  endforeach()
endforeach()
set(problems)
if(bare)
  list(JOIN bare "\n  " text)
  list(APPEND problems "Include these by their path under src/ (folder/name.h):\n  ${text}")
endif()
if(climbing)
  list(JOIN climbing "\n  " text)
  list(APPEND problems "Include these by their path under src/, without \"..\" or \".\" (folder/name.h):\n  ${text}")
endif()
if(problems)
  list(JOIN problems "\n" text)
  message(FATAL_ERROR "${text}")
endif()
