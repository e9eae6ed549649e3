# The Windows engine kits that run under Wine only from a test copy
# (included by test_engines.cmake in the Windows build).
#
# Firebird 5's DLLs name the engine's shared memory in a Windows private
# namespace; Wine 8 and 10 have the six private-namespace functions of
# KERNEL32.dll only as stubs that abort the process.  For each kit of
# TESSARIN_WINE_NAMESPACE_KITS the build makes a copy in
# ${CMAKE_BINARY_DIR}/wine-test-kits/windows-VERSION whose DLLs that import
# those functions take them from the stand-in k32wine.dll instead
# (udf/tests/standins/kernel32_namespace_standin.cpp), where they fail
# with ERROR_CALL_NOT_IMPLEMENTED: the engine logs that it has no private
# namespace and names its shared memory as Firebird 4 does.  The copy gets
# the ib_util.dll of the kit TESSARIN_WINE_IB_UTIL_KIT, which the wheel of
# the kit lacks (scripts/windows/wine_test_kit.py).  The kits themselves
# stay as Firebird ships them; nothing of this is installed or packaged.
set(TESSARIN_WINE_NAMESPACE_KITS 5.0.4)
set(TESSARIN_WINE_IB_UTIL_KIT 4.0.7)
set(TESSARIN_WINE_TEST_KITS_DIR "${CMAKE_BINARY_DIR}/wine-test-kits")

set(kits)
set(kit_dlls)
foreach(version ${TESSARIN_WINE_NAMESPACE_KITS})
  set(kit "${TESSARIN_FIREBIRD_ENGINES_DIR}/windows-${version}")
  if(version IN_LIST TESSARIN_FIREBIRD_KIT_VERSIONS AND EXISTS "${kit}/plugins")
    list(APPEND kits ${kit})
    # The DLLs, and the stamp firebird-engines.sh leaves for the wheel
    # the kit was unpacked from.
    file(GLOB dlls "${kit}/*.dll" "${kit}/plugins/*.dll" "${kit}/intl/*.dll" "${kit}/.unpacked-*")
    list(APPEND kit_dlls ${dlls})
  endif()
endforeach()
if(NOT kits)
  # A missing kit already gives a failing test (test_engines.cmake).
  return()
endif()

find_program(TESSARIN_PYTHON3 NAMES python3 REQUIRED)
find_program(TESSARIN_WINDOWS_OBJDUMP NAMES ${CMAKE_OBJDUMP} x86_64-w64-mingw32-objdump REQUIRED)
set(kit_script "${PROJECT_SOURCE_DIR}/scripts/windows/wine_test_kit.py")
set(standin_def "${CMAKE_CURRENT_BINARY_DIR}/k32wine.def")
add_custom_command(OUTPUT ${standin_def}
  COMMAND ${TESSARIN_PYTHON3} ${kit_script} def k32wine.dll ${standin_def} ${kits}
  DEPENDS ${kit_script} ${kit_dlls}
  COMMENT "Listing the KERNEL32.dll functions the Firebird kits' DLLs import"
  VERBATIM)
add_library(k32wine SHARED
  ${CMAKE_CURRENT_LIST_DIR}/../tests/standins/kernel32_namespace_standin.cpp ${standin_def})
set_target_properties(k32wine PROPERTIES PREFIX "" OUTPUT_NAME k32wine
  RUNTIME_OUTPUT_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}/k32wine")

set(ib_util "${TESSARIN_FIREBIRD_ENGINES_DIR}/windows-${TESSARIN_WINE_IB_UTIL_KIT}/ib_util.dll")
set(copies)
foreach(kit ${kits})
  get_filename_component(name "${kit}" NAME)
  set(copy "${TESSARIN_WINE_TEST_KITS_DIR}/${name}")
  add_custom_command(OUTPUT ${copy}/WINE-TEST-COPY.txt
    COMMAND ${TESSARIN_PYTHON3} ${kit_script} copy ${kit} $<TARGET_FILE:k32wine> ${ib_util} ${copy}
    DEPENDS ${kit_script} k32wine ${kit_dlls} ${ib_util}
    COMMENT "Making the Wine test copy of ${name}"
    VERBATIM)
  list(APPEND copies ${copy}/WINE-TEST-COPY.txt)
  # The copy held to the kit with objdump: what changed, and only that.
  add_test(NAME wine_test_kit_${name}
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/../tests/standins/wine_test_kit_test.sh
      ${TESSARIN_WINDOWS_OBJDUMP} ${kit} ${copy})
  set_tests_properties(wine_test_kit_${name} PROPERTIES LABELS engine)
endforeach()
add_custom_target(wine_test_kits ALL DEPENDS ${copies})
