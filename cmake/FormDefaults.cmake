# The default texts of the form's fields (Edit1 ... Edit15), read from the Designer form so that
# the command line's defaults are the window's and are written once, in the form. Makes a header
# with one C++ string per field; an empty string for a field without a text.
function(yingli_form_defaults ui_file header)
  file(READ ${ui_file} ui)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ui_file})
  set(entries "")
  foreach(i RANGE 1 15)
    set(start_tag "<widget class=\"QLineEdit\" name=\"Edit${i}\">")
    string(FIND "${ui}" "${start_tag}" start)
    if(start EQUAL -1)
      message(FATAL_ERROR "${ui_file} has no Edit${i}")
    endif()
    string(SUBSTRING "${ui}" ${start} -1 widget)
    string(FIND "${widget}" "</widget>" end)
    string(SUBSTRING "${widget}" 0 ${end} widget)
    set(text "")
    string(FIND "${widget}" "<property name=\"text\">" property)
    if(NOT property EQUAL -1)
      string(SUBSTRING "${widget}" ${property} -1 rest)
      # <string/> is an empty text.
      string(REGEX MATCH "^<property name=\"text\">[ \t\r\n]*<string>([^<]*)</string>" found
             "${rest}")
      if(found)
        set(text "${CMAKE_MATCH_1}")
      endif()
      string(REPLACE "&lt;" "<" text "${text}")
      string(REPLACE "&gt;" ">" text "${text}")
      string(REPLACE "&quot;" "\"" text "${text}")
      string(REPLACE "&apos;" "'" text "${text}")
      string(REPLACE "&amp;" "&" text "${text}")
    endif()
    string(APPEND entries "    R\"yingli(${text})yingli\",  // Edit${i}\n")
  endforeach()
  file(CONFIGURE OUTPUT ${header} CONTENT "#pragma once
// Made by cmake/FormDefaults.cmake from form1.ui: each field's text when the form opens.

#include <array>
#include <string_view>

namespace yingli {

inline constexpr std::array<std::string_view, 15> kFormDefaultTexts = {
${entries}};

}  // namespace yingli
" @ONLY)
endfunction()
