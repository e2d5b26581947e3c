# The layers of src/ as build targets (docs/architecture.md, "Layers").
#
# Each layer is a static library linked to the one below it:
#   tessaly_core -> tessaly_widgets -> tessaly_shell -> tessaly_windows -> tessaly_app
# A file's layer follows from its path (tessaly_layer_of). A layer's sources
# are compiled with a guard folder in front of the include path that holds,
# for every header of a higher layer, a header of the same name that stops
# the compile with #error; the core's guard also stops Qt Widgets. So an
# include that points up fails to build, with a message that names the rule.

set(TESSALY_LAYERS core widgets shell windows app)

# Pure logic outside db/ and the *_records and *_rules files, by path under
# src/ without the extension. A new pure file is named *_rules instead.
set(TESSALY_CORE_FILES
  platform/settings_store
  platform/legacy_text
  platform/program_folder
  platform/file_beneath
  platform/machine_keys
  platform/workbook_writer
  platform/user_warning
  platform/date_text
  platform/record_list
  shell/current_user
  documents/rich_text_rtf)

# The layer of a file under src/, given relative to src/:
#   db/**, **/*_records.*, **/*_rules.*,
#   TESSALY_CORE_FILES                          core
#   platform/** (the rest)                      widgets
#   shell/** (the rest)                         shell
#   app/** (the rest)                           app
#   every other folder (a subsystem)            windows
function(tessaly_layer_of rel out)
  string(REGEX MATCH "^[^/]*" top "${rel}")
  get_filename_component(stem "${rel}" NAME_WLE)
  get_filename_component(dir "${rel}" DIRECTORY)
  if(top STREQUAL "db" OR stem MATCHES "_(records|rules)$" OR "${dir}/${stem}" IN_LIST TESSALY_CORE_FILES)
    set(layer core)
  elseif(top STREQUAL "platform")
    set(layer widgets)
  elseif(top STREQUAL "shell" OR top STREQUAL "app")
    set(layer ${top})
  else()
    set(layer windows)
  endif()
  set(${out} ${layer} PARENT_SCOPE)
endfunction()

function(_tessaly_layer_index layer out)
  list(FIND TESSALY_LAYERS ${layer} index)
  set(${out} ${index} PARENT_SCOPE)
endfunction()

# Writes the guard folder `dir`: an #error header for every header in
# `headers` (paths relative to src/, each with its layer) above `layer`.
# `who` names the code the guard is for, in the message.
function(_tessaly_write_guard dir layer who)
  _tessaly_layer_index(${layer} own)
  set(wanted)
  foreach(rel IN LISTS TESSALY_HEADERS)
    tessaly_layer_of("${rel}" theirs)
    _tessaly_layer_index(${theirs} index)
    if(index GREATER own)
      list(APPEND wanted "${rel}")
      file(CONFIGURE OUTPUT "${dir}/${rel}" @ONLY CONTENT
"#error \"${rel} is in the ${theirs} layer: ${who} includes headers of the ${layer} layer and below (docs/architecture.md, Layers)\"
")
    endif()
  endforeach()
  if(layer STREQUAL "core")
    list(APPEND wanted QtWidgets/qtwidgetsglobal.h)
    file(CONFIGURE OUTPUT "${dir}/QtWidgets/qtwidgetsglobal.h" @ONLY CONTENT
"#error \"Qt Widgets is used from the widgets layer up: ${who} includes no widget header (docs/architecture.md, Layers)\"
")
  endif()
  # A header that moved down or went away must not stay guarded.
  file(GLOB_RECURSE present LIST_DIRECTORIES false RELATIVE "${dir}" "${dir}/*")
  foreach(rel IN LISTS present)
    if(NOT rel IN_LIST wanted)
      file(REMOVE "${dir}/${rel}")
    endif()
  endforeach()
endfunction()

# Puts the guard `name` of `layer` in front of the target's include path;
# `who` says whose code it guards, in its messages.
function(tessaly_guard_target target layer name who)
  set(dir "${CMAKE_BINARY_DIR}/layer_guards/${name}")
  get_property(written GLOBAL PROPERTY _tessaly_guard_${name} SET)
  if(NOT written)
    _tessaly_write_guard("${dir}" ${layer} "${who}")
    set_property(GLOBAL PROPERTY _tessaly_guard_${name} TRUE)
  endif()
  target_include_directories(${target} BEFORE PRIVATE "${dir}")
endfunction()

# The highest layer a file reaches through its project includes ("folder/name.h"
# under src/ or tests/, or a header beside it), and through <QtWidgets...>
# headers (widgets). Reads the files as they are at configure time.
function(tessaly_reached_layer file out)
  get_property(known GLOBAL PROPERTY _tessaly_reached_${file} SET)
  if(known)
    get_property(layer GLOBAL PROPERTY _tessaly_reached_${file})
    set(${out} ${layer} PARENT_SCOPE)
    return()
  endif()
  set_property(GLOBAL PROPERTY _tessaly_reached_${file} core) # cuts cycles
  set(highest 0)
  get_filename_component(here "${file}" DIRECTORY)
  file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line IN LISTS lines)
    if(line MATCHES "include[ \t]*\"([^\"]+)\"")
      set(inc "${CMAKE_MATCH_1}")
      if(EXISTS "${CMAKE_SOURCE_DIR}/src/${inc}")
        tessaly_layer_of("${inc}" layer)
      elseif(EXISTS "${here}/${inc}")
        tessaly_reached_layer("${here}/${inc}" layer)
      elseif(EXISTS "${CMAKE_SOURCE_DIR}/tests/${inc}")
        tessaly_reached_layer("${CMAKE_SOURCE_DIR}/tests/${inc}" layer)
      else()
        continue() # generated: ui_*.h, *.moc
      endif()
    elseif(line MATCHES "include[ \t]*<([^>]+)>")
      set(inc "${CMAKE_MATCH_1}")
      if(inc MATCHES "^QtWidgets/" OR (inc MATCHES "^Q" AND EXISTS "${TESSALY_QT_WIDGETS_HEADERS}/${inc}"))
        set(layer widgets)
      else()
        continue()
      endif()
    endif()
    _tessaly_layer_index(${layer} index)
    if(index GREATER highest)
      set(highest ${index})
    endif()
  endforeach()
  list(GET TESSALY_LAYERS ${highest} layer)
  set_property(GLOBAL PROPERTY _tessaly_reached_${file} ${layer})
  set(${out} ${layer} PARENT_SCOPE)
endfunction()

# Where Qt Widgets' class headers (<QWidget>...) live.
get_target_property(_qt_widgets_dirs Qt6::Widgets INTERFACE_INCLUDE_DIRECTORIES)
foreach(_dir IN LISTS _qt_widgets_dirs)
  if(_dir MATCHES "/QtWidgets$")
    set(TESSALY_QT_WIDGETS_HEADERS "${_dir}")
  endif()
endforeach()

# A CTest test that builds a probe: a source file placed at `rel` (as if
# under src/, so tessaly_layer_of puts it in its layer) that includes `inc`.
# With `expected`, the build must fail with that message; without, it must
# build. The probes share the build tree, so they run one at a time.
function(tessaly_layer_probe name rel inc expected)
  set(src "${CMAKE_BINARY_DIR}/layer_probes/${name}/${rel}")
  file(CONFIGURE OUTPUT "${src}" @ONLY CONTENT "#include ${inc}\n\nint layerProbe() { return 0; }\n")
  tessaly_layer_of("${rel}" layer)
  set(target layer_probe_${name})
  add_library(${target} OBJECT EXCLUDE_FROM_ALL "${src}")
  set_target_properties(${target} PROPERTIES AUTOMOC OFF AUTOUIC OFF)
  target_link_libraries(${target} PRIVATE tessaly_${layer})
  if(NOT layer STREQUAL "app")
    tessaly_guard_target(${target} ${layer} ${layer} "${layer} code")
  endif()
  add_test(NAME layering_${name}
    COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target ${target})
  set_tests_properties(layering_${name} PROPERTIES RESOURCE_LOCK tessaly_build_tree LABELS layering)
  if(NOT expected STREQUAL "")
    set_tests_properties(layering_${name} PROPERTIES PASS_REGULAR_EXPRESSION "${expected}")
  endif()
endfunction()

# A CTest test that runs the include check (CheckIncludes.cmake) over a
# folder holding one probe file at `rel` that includes `inc`: the check must
# refuse it with `expected`. The guards cannot see such an include (the
# compiler finds it beside the including file), so the check does.
function(tessaly_include_probe name rel inc expected)
  set(root "${CMAKE_BINARY_DIR}/include_probes/${name}")
  file(CONFIGURE OUTPUT "${root}/${rel}" @ONLY CONTENT "#include ${inc}\n\nint layerProbe() { return 0; }\n")
  add_test(NAME layering_${name}
    COMMAND ${CMAKE_COMMAND} -DSRC=${root} -P ${CMAKE_SOURCE_DIR}/cmake/CheckIncludes.cmake)
  set_tests_properties(layering_${name} PROPERTIES LABELS layering PASS_REGULAR_EXPRESSION "${expected}")
endfunction()
