# The version and the date of debian/changelog's newest entry, where the version is written, are
# those of the AppStream metainfo's newest release, which software centres show:
#   cmake -DCHANGELOG=debian/changelog -DMETAINFO=desktop/org.yingli.yingli.metainfo.xml -P ...
file(STRINGS ${CHANGELOG} head LIMIT_COUNT 1)
string(REGEX MATCH "^yingli \\(([^)]+)\\)" _ "${head}")
set(version ${CMAKE_MATCH_1})
file(STRINGS ${CHANGELOG} trailer REGEX "^ -- ")
list(GET trailer 0 trailer)
string(REGEX MATCH ", ([0-9]+) ([A-Z][a-z][a-z]) ([0-9]+) " _ "${trailer}")
set(day ${CMAKE_MATCH_1})
set(year ${CMAKE_MATCH_3})
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND months "${CMAKE_MATCH_2}" month)
math(EXPR month "${month} + 1")
string(REGEX REPLACE "^([0-9])$" "0\\1" month "${month}")
string(REGEX REPLACE "^([0-9])$" "0\\1" day "${day}")
set(date ${year}-${month}-${day})

file(READ ${METAINFO} metainfo)
string(REGEX MATCH "<release version=\"([^\"]*)\" date=\"([^\"]*)\"" release "${metainfo}")
if(NOT version OR NOT CMAKE_MATCH_1 STREQUAL version OR NOT CMAKE_MATCH_2 STREQUAL date)
  message(FATAL_ERROR "debian/changelog's newest entry is ${version} of ${date}; the metainfo's "
                      "newest release is ${CMAKE_MATCH_1} of ${CMAKE_MATCH_2}")
endif()
message(STATUS "debian/changelog and the metainfo: ${version} of ${date}")
