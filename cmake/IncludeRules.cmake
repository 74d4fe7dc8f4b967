# Which folder of src/ may include which: the layers the folders promise, checked at every
# configure (include()d from the top-level CMakeLists.txt), at every build that changed a source
# (the include_rules_check target, which the libraries wait for) and by the ctest include_rules.
# tests/ and bench/ may include anything.
#
#   cmake -P cmake/IncludeRules.cmake [-DINCLUDE_RULES_ROOT=<dir with src/>]
#                                     [-DINCLUDE_RULES_EXCEPTIONS=<file>]
#
# Every `#include "folder/..."` and `#include <folder/...>` in src/**/*.{h,cpp} is checked
# against the table below. A file belongs to the longest folder of the table its path starts
# with, and so does an included path; a file may include its own folder and the folders of its
# row, besides Qt, std, simdjson and QtKeychain. Includes without a folder, or of a folder that
# src/ does not have (<QtCore/QString>, <sys/types.h>), are not looked at.
#
# cmake/include-exceptions.txt lists the crossings that were there when the check came in, one
# `<file> <include> <reason>` a line (paths as written in src/). A listed pair that no longer
# crosses a line fails too, so that list only shrinks.

if(CMAKE_SCRIPT_MODE_FILE)
  cmake_minimum_required(VERSION 3.25)
endif()

# Fills _ir_folders and one list _ir_may_<folder> per row, in the caller's scope.
macro(_tessarine_include_rule from)
  list(APPEND _ir_folders ${from})
  set(_ir_may_${from} ${ARGN})
endmacro()

# Sets <out> to the folder of the table that <path> (a folder below src/) lies in, or "" when
# none does. Looked up once per folder: the answers stay in the caller's scope.
macro(_tessarine_include_folder_of path out)
  if(NOT DEFINED _ir_at_${path})
    set(_ir_probe "${path}")
    set(_ir_at_${path} "")
    while(NOT _ir_probe STREQUAL "")
      if(_ir_probe IN_LIST _ir_folders)
        set(_ir_at_${path} "${_ir_probe}")
        break()
      endif()
      string(FIND "${_ir_probe}" "/" _ir_slash REVERSE)
      if(_ir_slash LESS 0)
        break()
      endif()
      string(SUBSTRING "${_ir_probe}" 0 ${_ir_slash} _ir_probe)
    endwhile()
  endif()
  set(${out} "${_ir_at_${path}}")
endmacro()

# Sets <out> to the number of the first line of <file> that is <text>. Only asked for the
# crossings reported, so the walk itself reads include lines alone.
function(_tessarine_include_line_of file text out)
  file(READ ${file} content)
  string(FIND "${content}" "${text}" at)
  string(SUBSTRING "${content}" 0 ${at} before)
  string(REGEX MATCHALL "\n" newlines "${before}")
  list(LENGTH newlines n)
  math(EXPR n "${n} + 1")
  set(${out} ${n} PARENT_SCOPE)
endfunction()

function(tessarine_check_includes root exceptions)
  # --- The table ------------------------------------------------------------------------------
  # The core (tessarine_core, no Gui): model, jobs, python, services, store and every state/.
  _tessarine_include_rule(model            model/fastjson)
  _tessarine_include_rule(model/fastjson   model)
  _tessarine_include_rule(jobs/scan        model)
  _tessarine_include_rule(jobs             model model/fastjson jobs/scan)
  _tessarine_include_rule(python           model)
  _tessarine_include_rule(services         model model/fastjson python)
  # Jobs on another machine: the SSH connection, its checks and the remote job handle, which is
  # a JobHandle as the local child is.
  _tessarine_include_rule(remote           model model/fastjson jobs/scan jobs python services)
  _tessarine_include_rule(store            model model/fastjson jobs python services remote)
  set(below_state model python services remote store)
  _tessarine_include_rule(monitoring/state ${below_state})
  _tessarine_include_rule(pickers/state    ${below_state})

  # The widgets (tessarine_ui). Shared controls take values; the store-bound pickers and the run
  # widgets several screens share sit between them and the screens; no screen includes another;
  # the shell registers the screens. None binds to the job runner: that goes through the store.
  _tessarine_include_rule(controls            model)
  _tessarine_include_rule(controls/background model controls)
  _tessarine_include_rule(pickers    model services store python controls pickers/state)
  _tessarine_include_rule(monitoring model services store controls monitoring/state)
  set(screens training synthetic runs upload settings guide livemetrics)
  set(shell_may model python services remote store controls controls/background pickers pickers/state
                monitoring monitoring/state shell/state)
  foreach(screen IN LISTS screens)
    _tessarine_include_rule(${screen}/state ${below_state} monitoring/state pickers/state)
    _tessarine_include_rule(${screen} model services store python controls pickers pickers/state
                                      monitoring monitoring/state ${screen}/state)
    list(APPEND shell_may ${screen} ${screen}/state)
  endforeach()
  _tessarine_include_rule(shell/state ${below_state} monitoring/state pickers/state)
  _tessarine_include_rule(shell ${shell_may})
  _tessarine_include_rule(app   shell shell/state)

  # The runner's own headers: everything else binds to the store's view of a job.
  set(runner_headers jobs/pythonjobrunner.h jobs/jobprocess.h jobs/jobhandle.h jobs/outputdrain.h)
  set(runner_includers jobs remote store)

  # --- The walk -------------------------------------------------------------------------------
  set(tableref "give it a row in the table of cmake/IncludeRules.cmake")
  file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${root}/src
       ${root}/src/*.h ${root}/src/*.cpp)
  list(SORT files)

  set(crossings)        # "<file>|<include>" pairs, each once
  set(report)           # file:line lines of crossings no exception covers, and other faults
  set(unruled_folders)
  set(faults 0)

  foreach(file IN LISTS files)
    get_filename_component(dir ${file} DIRECTORY)
    _tessarine_include_folder_of("${dir}" from)
    if(from STREQUAL "")
      if(dir STREQUAL "")
        set(dir "src/ itself")
      endif()
      if(NOT dir IN_LIST unruled_folders)
        list(APPEND unruled_folders "${dir}")
        list(APPEND report "src/${file}:1: ${dir} has no include rule: ${tableref}")
        math(EXPR faults "${faults} + 1")
      endif()
      continue()
    endif()
    # Both forms: src/ is a public include folder, so <jobs/x.h> compiles as "jobs/x.h" does.
    file(STRINGS ${root}/src/${file} lines
         REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"][^\">/]+/[^\">]*[\">]")
    foreach(line IN LISTS lines)
      string(REGEX MATCH "[<\"]([^\">]*)[\">]" _ "${line}")
      set(include "${CMAKE_MATCH_1}")
      get_filename_component(included_dir "${include}" DIRECTORY)
      _tessarine_include_folder_of("${included_dir}" to)
      set(why "")
      if(to STREQUAL "")
        string(REGEX REPLACE "/.*" "" top "${include}")
        if(IS_DIRECTORY ${root}/src/${top})
          _tessarine_include_line_of(${root}/src/${file} "${line}" number)
          list(APPEND report "src/${file}:${number}: ${include} lies in ${included_dir}, which has no include rule: ${tableref}")
          math(EXPR faults "${faults} + 1")
        endif()
      elseif(NOT to STREQUAL from AND NOT to IN_LIST _ir_may_${from})
        list(JOIN _ir_may_${from} ", " may)
        set(why "${from} may not include ${include} (${from} may include ${may})")
      elseif(include IN_LIST runner_headers AND NOT from IN_LIST runner_includers)
        list(JOIN runner_includers " and " who)
        set(why "${from} may not include ${include} (only ${who} may include it)")
      endif()
      if(why STREQUAL "")
        continue()
      endif()
      set(pair "${file}|${include}")
      if(pair IN_LIST crossings)
        continue()
      endif()
      list(APPEND crossings "${pair}")
      set(why_${pair} "${why}")
      set(line_${pair} "${line}")
    endforeach()
  endforeach()

  # --- The exceptions -------------------------------------------------------------------------
  set(excepted)
  set(stale 0)
  string(FIND "${exceptions}" "${root}/" under_root)
  if(under_root EQUAL 0)
    file(RELATIVE_PATH shown_exceptions ${root} ${exceptions})
  else()
    set(shown_exceptions ${exceptions})
  endif()
  if(EXISTS ${exceptions})
    file(STRINGS ${exceptions} entries)
    set(number 0)
    foreach(entry IN LISTS entries)
      math(EXPR number "${number} + 1")
      if(entry MATCHES "^[ \t]*(#|$)")
        continue()
      endif()
      if(NOT entry MATCHES "^[ \t]*([^ \t]+)[ \t]+([^ \t]+)[ \t]+[^ \t]")
        list(APPEND report "${shown_exceptions}:${number}: an exception is the file, the include it may still have and a short reason")
        math(EXPR stale "${stale} + 1")
        continue()
      endif()
      set(pair "${CMAKE_MATCH_1}|${CMAKE_MATCH_2}")
      if(pair IN_LIST excepted)
        list(APPEND report "${shown_exceptions}:${number}: ${CMAKE_MATCH_1} ${CMAKE_MATCH_2} is listed twice: delete this line")
        math(EXPR stale "${stale} + 1")
      elseif(NOT pair IN_LIST crossings)
        list(APPEND report "${shown_exceptions}:${number}: ${CMAKE_MATCH_1} no longer includes ${CMAKE_MATCH_2} across a layer line: delete this line")
        math(EXPR stale "${stale} + 1")
      else()
        list(APPEND excepted "${pair}")
      endif()
    endforeach()
  endif()

  set(crossing_count 0)
  foreach(pair IN LISTS crossings)
    if(pair IN_LIST excepted)
      continue()
    endif()
    string(REPLACE "|" ";" parts "${pair}")
    list(GET parts 0 file)
    _tessarine_include_line_of(${root}/src/${file} "${line_${pair}}" number)
    list(APPEND report "src/${file}:${number}: ${why_${pair}}")
    math(EXPR crossing_count "${crossing_count} + 1")
  endforeach()

  if("${report}" STREQUAL "")
    return()
  endif()
  foreach(line IN LISTS report)
    message(NOTICE "${line}")
  endforeach()
  set(what "")
  if(crossing_count EQUAL 1)
    string(APPEND what "1 include crosses a layer line. ")
  elseif(crossing_count GREATER 1)
    string(APPEND what "${crossing_count} includes cross a layer line. ")
  endif()
  if(crossing_count GREATER 0)
    string(APPEND what
      "Move the code to a folder that may include what it needs (the table in "
      "cmake/IncludeRules.cmake says which may include which), or hand the values in from the "
      "layer above: shared controls take values, screens bind to the store, not to the job "
      "runner. ${shown_exceptions} lists only the crossings that were there when the check "
      "came in; do not add to it. ")
  endif()
  if(faults GREATER 0)
    string(APPEND what "Every folder of src/ needs a row in the table of cmake/IncludeRules.cmake. ")
  endif()
  if(stale GREATER 0)
    string(APPEND what
      "${shown_exceptions} only shrinks: delete the lines named above (or give each the file, "
      "the include and a reason). ")
  endif()
  message(FATAL_ERROR "Include check failed (the lines above). ${what}")
endfunction()

# Both at configure and as a script, the tree is the one this file lies in unless told otherwise.
if(NOT DEFINED INCLUDE_RULES_ROOT)
  get_filename_component(INCLUDE_RULES_ROOT ${CMAKE_CURRENT_LIST_DIR} DIRECTORY)
endif()
if(NOT DEFINED INCLUDE_RULES_EXCEPTIONS)
  set(INCLUDE_RULES_EXCEPTIONS ${INCLUDE_RULES_ROOT}/cmake/include-exceptions.txt)
endif()
tessarine_check_includes(${INCLUDE_RULES_ROOT} ${INCLUDE_RULES_EXCEPTIONS})
