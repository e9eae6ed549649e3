# Tessarin's dependencies as targets:
#   Firebird::headers   the server's public headers (ibase.h, ib_util.h)
#   Firebird::udr       the UDR headers and the Boost preprocessor headers
#                       they need
#   Firebird::fbclient  the client library (isc_decode_timestamp ...)
#   Firebird::ib_util   the server's allocator library (ib_util_malloc)
#   PCRE2::pcre2        PCRE2 with 8-bit code units
# Imported targets, so that their headers count as system headers and
# their warnings stay out of the build.

find_path(FIREBIRD_INCLUDE_DIR NAMES ibase.h ib_util.h REQUIRED)
find_library(FBCLIENT_LIBRARY NAMES fbclient REQUIRED)
find_library(IB_UTIL_LIBRARY NAMES ib_util REQUIRED)
find_path(BOOST_PREPROCESSOR_INCLUDE_DIR
  NAMES boost/preprocessor/seq/for_each_i.hpp REQUIRED)

add_library(Firebird::headers INTERFACE IMPORTED)
set_target_properties(Firebird::headers PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES ${FIREBIRD_INCLUDE_DIR})

add_library(Firebird::udr INTERFACE IMPORTED)
set_target_properties(Firebird::udr PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES ${BOOST_PREPROCESSOR_INCLUDE_DIR}
  INTERFACE_LINK_LIBRARIES Firebird::headers)

foreach(library fbclient ib_util)
  string(TOUPPER ${library} upper)
  add_library(Firebird::${library} UNKNOWN IMPORTED)
  set_target_properties(Firebird::${library} PROPERTIES
    IMPORTED_LOCATION ${${upper}_LIBRARY}
    INTERFACE_LINK_LIBRARIES Firebird::headers)
endforeach()

find_package(PkgConfig REQUIRED)
pkg_check_modules(PCRE2 REQUIRED IMPORTED_TARGET libpcre2-8)
add_library(PCRE2::pcre2 INTERFACE IMPORTED)
set_target_properties(PCRE2::pcre2 PROPERTIES
  INTERFACE_LINK_LIBRARIES PkgConfig::PCRE2)
if(WIN32)
  # The Windows build links PCRE2 statically.
  set_target_properties(PCRE2::pcre2 PROPERTIES
    INTERFACE_COMPILE_DEFINITIONS PCRE2_STATIC)
endif()
