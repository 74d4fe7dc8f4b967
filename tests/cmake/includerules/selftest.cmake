# Runs the include check over small trees and compares what it reports, line for line.
#   cmake -DCHECK=<cmake/IncludeRules.cmake> -DFIXTURE=<this folder> -DWORK=<scratch folder> -P selftest.cmake
cmake_minimum_required(VERSION 3.25)

foreach(var CHECK FIXTURE WORK)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "selftest.cmake needs -D${var}=...")
  endif()
endforeach()

set(failures 0)

function(fail what)
  message(NOTICE "FAIL: ${what}")
  math(EXPR n "${failures} + 1")
  set(failures ${n} PARENT_SCOPE)
endfunction()

# Runs the check; sets <prefix>_code, <prefix>_output and <prefix>_reported (the file:line lines,
# in the order printed).
function(run_check prefix root exceptions)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DINCLUDE_RULES_ROOT=${root} -DINCLUDE_RULES_EXCEPTIONS=${exceptions}
            -P ${CHECK}
    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE out)
  string(REPLACE ";" "\\;" escaped "${out}")
  string(REPLACE "\n" ";" lines "${escaped}")
  set(reported)
  foreach(line IN LISTS lines)
    if(line MATCHES "^[^ ]+:[0-9]+: ")
      list(APPEND reported "${line}")
    endif()
  endforeach()
  set(${prefix}_code ${code} PARENT_SCOPE)
  set(${prefix}_output "${out}" PARENT_SCOPE)
  set(${prefix}_reported "${reported}" PARENT_SCOPE)
endfunction()

function(expect_reported name prefix)
  set(expected ${ARGN})
  if(NOT "${${prefix}_reported}" STREQUAL "${expected}")
    string(REPLACE ";" "\n    " got "${${prefix}_reported}")
    string(REPLACE ";" "\n    " want "${expected}")
    fail("${name}: reported\n    ${got}\n  expected\n    ${want}\n  full output:\n${${prefix}_output}")
    set(failures ${failures} PARENT_SCOPE)
  endif()
endfunction()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(empty ${WORK}/empty-exceptions.txt)
file(WRITE ${empty} "# nothing crosses a line\n")

# The fixture's one crossing fails the check, says where and what to do.
run_check(plain ${FIXTURE} ${empty})
if(plain_code EQUAL 0)
  fail("a shared control including a store part passed the check")
endif()
expect_reported("fixture" plain
  "src/controls/widget.cpp:3: controls may not include store/part.h (controls may include model)")
if(NOT plain_output MATCHES "1 include crosses a layer line")
  fail("the count of crossings is missing:\n${plain_output}")
endif()
if(NOT plain_output MATCHES "Move the code")
  fail("the failure does not say what to do:\n${plain_output}")
endif()

# Listed as an exception, the same crossing passes.
set(covering ${WORK}/covering.txt)
file(WRITE ${covering} "# file  include  reason\n\ncontrols/widget.cpp  store/part.h  the picker moves out of controls\n")
run_check(covered ${FIXTURE} ${covering})
if(NOT covered_code EQUAL 0)
  fail("a listed crossing still failed:\n${covered_output}")
endif()

# A listed pair that no longer crosses a line fails, so the list only shrinks; so does a pair
# listed twice and a line without a reason.
set(stale ${WORK}/stale.txt)
file(WRITE ${stale} "controls/widget.cpp store/part.h the picker moves out of controls
controls/widget.cpp store/gone.h was removed last week
store/part.h model/value.h allowed anyway
controls/widget.cpp store/part.h listed twice
controls/widget.cpp store/other.h
")
run_check(stale ${FIXTURE} ${stale})
if(stale_code EQUAL 0)
  fail("stale exceptions passed the check")
endif()
expect_reported("stale exceptions" stale
  "${stale}:2: controls/widget.cpp no longer includes store/gone.h across a layer line: delete this line"
  "${stale}:3: store/part.h no longer includes model/value.h across a layer line: delete this line"
  "${stale}:4: controls/widget.cpp store/part.h is listed twice: delete this line"
  "${stale}:5: an exception is the file, the include it may still have and a short reason")

# The rows of the table that are easy to get wrong, in one generated tree: which folder a file
# belongs to (the longest prefix), the runner's headers, the speed folders, screens and their
# state, folders without a row. Line 2 of every file holds the include under test.
set(tree ${WORK}/tree)
set(rows
  # file                            include                        verdict
  "monitoring/state/a.cpp            model/ansitext.h               ok"
  "settings/state/k.cpp              jobs/joblaunch.h               settings/state may not include jobs/joblaunch.h (settings/state may include model, python, services, remote, store, monitoring/state, pickers/state)"
  "monitoring/b.cpp                  jobs/ansitext.h                monitoring may not include jobs/ansitext.h (monitoring may include model, services, store, controls, monitoring/state)"
  "monitoring/state/c.cpp            jobs/pythonjobrunner.h         monitoring/state may not include jobs/pythonjobrunner.h (monitoring/state may include model, python, services, remote, store)"
  "shell/state/d.cpp                 jobs/jobprocess.h              shell/state may not include jobs/jobprocess.h (shell/state may include model, python, services, remote, store, monitoring/state, pickers/state)"
  "store/e.cpp                       jobs/pythonjobrunner.h         ok"
  "store/f.cpp                       jobs/outputdrain.h             ok"
  "training/g.cpp                    model/fastjson/jsonscan.h      training may not include model/fastjson/jsonscan.h (training may include model, services, store, python, controls, pickers, pickers/state, monitoring, monitoring/state, training/state)"
  "training/h.cpp                    model/trainingform.h           ok"
  "jobs/i.cpp                        jobs/scan/asciiscan.h          ok"
  "jobs/scan/j.cpp                   jobs/joblaunch.h               jobs/scan may not include jobs/joblaunch.h (jobs/scan may include model)"
  "store/k.cpp                       jobs/scan/asciiscan.h          store may not include jobs/scan/asciiscan.h (store may include model, model/fastjson, jobs, python, services, remote)"
  "model/l.cpp                       model/fastjson/jsonscan.h      ok"
  "model/fastjson/m.cpp              model/metricsample.h           ok"
  "training/n.cpp                    synthetic/syntheticview.h      training may not include synthetic/syntheticview.h (training may include model, services, store, python, controls, pickers, pickers/state, monitoring, monitoring/state, training/state)"
  "training/o.cpp                    training/state/trainingform.h  ok"
  "synthetic/p.cpp                   training/state/trainingform.h  synthetic may not include training/state/trainingform.h (synthetic may include model, services, store, python, controls, pickers, pickers/state, monitoring, monitoring/state, synthetic/state)"
  "training/state/q.cpp              training/trainingview.h        training/state may not include training/trainingview.h (training/state may include model, python, services, remote, store, monitoring/state, pickers/state)"
  "runs/state/r.cpp                  monitoring/state/runprogress.h ok"
  "livemetrics/s.cpp                 monitoring/metricchartgrid.h   ok"
  "controls/t.cpp                    controls/background/theme.h    controls may not include controls/background/theme.h (controls may include model)"
  "controls/background/u.cpp         controls/theme.h               ok"
  "pickers/v.cpp                     store/settingsstore.h          ok"
  "pickers/state/w.cpp               pickers/hfassetpicker.h        pickers/state may not include pickers/hfassetpicker.h (pickers/state may include model, python, services, remote, store)"
  "shell/x.cpp                       training/trainingview.h        ok"
  "shell/y.cpp                       controls/background/animatedbackground.h ok"
  "shell/z.cpp                       jobs/joblaunch.h               shell may not include jobs/joblaunch.h (shell may include model, python, services, remote, store, controls, controls/background, pickers, pickers/state, monitoring, monitoring/state, shell/state, training, training/state, synthetic, synthetic/state, runs, runs/state, upload, upload/state, settings, settings/state, guide, guide/state, livemetrics, livemetrics/state)"
  "app/main.cpp                      store/appstore.h               app may not include store/appstore.h (app may include shell, shell/state)"
  "app/main2.cpp                     shell/tessarineapp.h           ok"
  "python/aa.cpp                     services/memoryguard.h         python may not include services/memoryguard.h (python may include model)"
  "model/deeper/bb.cpp               controls/theme.h               model may not include controls/theme.h (model may include model/fastjson)"
  "model/cc.cpp                      model/fastjsonish/x.h          ok"
  "guide/dd.cpp                      ui_dd.h                        ok"
  "guide/ee.cpp                      somewhere/generated.h          ok"
  "newarea/ff.cpp                    model/value.h                  no rule"
  "upload/gg.cpp                     newarea/ff.h                   no rule for included"
  "controls/hh.cpp                   <store/settingsstore.h>        controls may not include store/settingsstore.h (controls may include model)"
  "controls/ii.cpp                   <QtCore/QString>               ok"
  "controls/jj.cpp                   <sys/types.h>                  ok"
  "monitoring/kk.cpp                 <jobs/pythonjobrunner.h>       monitoring may not include jobs/pythonjobrunner.h (monitoring may include model, services, store, controls, monitoring/state)"
)
set(expected)
foreach(row IN LISTS rows)
  string(REGEX MATCH "^([^ ]+) +([^ ]+) +(.*)$" _ "${row}")
  set(file ${CMAKE_MATCH_1})
  set(include ${CMAKE_MATCH_2})
  set(verdict "${CMAKE_MATCH_3}")
  # An include given in angle brackets is written so; the others in quotes.
  if(include MATCHES "^<(.*)>$")
    set(written "${include}")
    set(include "${CMAKE_MATCH_1}")
  else()
    set(written "\"${include}\"")
  endif()
  file(WRITE ${tree}/src/${file} "// ${verdict}\n#include ${written}\n#include <QString>\n")
  if(verdict STREQUAL "no rule")
    list(APPEND expected "src/${file}:1: newarea has no include rule: give it a row in the table of cmake/IncludeRules.cmake")
  elseif(verdict STREQUAL "no rule for included")
    list(APPEND expected "src/${file}:2: ${include} lies in newarea, which has no include rule: give it a row in the table of cmake/IncludeRules.cmake")
  elseif(NOT verdict STREQUAL "ok")
    list(APPEND expected "src/${file}:2: ${verdict}")
  endif()
endforeach()
# The check walks files in sorted order; compare as sets by sorting both.
run_check(tree ${tree} ${empty})
list(SORT expected)
list(SORT tree_reported)
expect_reported("rule table" tree ${expected})
if(tree_code EQUAL 0)
  fail("the generated tree passed the check")
endif()

if(failures GREATER 0)
  message(FATAL_ERROR "${failures} include check expectation(s) failed")
endif()
message(STATUS "include check self-test passed")
