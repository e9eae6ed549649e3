# Test stand-ins for the two Firebird DLLs that Tessarin.dll imports
# (ib_util.dll, fbclient.dll), so that the Windows tests load the module
# under Wine without a server.  Built beside the tests; never shipped.
foreach(standin ib_util fbclient)
  add_library(${standin} SHARED ${CMAKE_CURRENT_LIST_DIR}/${standin}_standin.cpp)
  set_target_properties(${standin} PROPERTIES PREFIX "" OUTPUT_NAME ${standin})
  target_include_directories(${standin} PRIVATE ${CMAKE_CURRENT_LIST_DIR} ${FIREBIRD_INCLUDE_DIR})
endforeach()
