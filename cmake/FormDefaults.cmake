# The XML escapes of a .ui file's text undone.
macro(yingli_ui_unescape var)
  string(REPLACE "&lt;" "<" ${var} "${${var}}")
  string(REPLACE "&gt;" ">" ${var} "${${var}}")
  string(REPLACE "&quot;" "\"" ${var} "${${var}}")
  string(REPLACE "&apos;" "'" ${var} "${${var}}")
  string(REPLACE "&amp;" "&" ${var} "${${var}}")
endmacro()

# The default texts of the form's fields (Edit1 ... Edit15) and the captions of its labels and
# buttons, read from the Designer form so that the command line, the batch and the report say
# what the window says, written once, in the form. Makes a header with one C++ string per field
# (an empty string for a field without a text) and a list of the captions by object name.
function(yingli_form_defaults ui_file header)
  file(READ ${ui_file} ui)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ui_file})
  set(captions "")
  string(REGEX MATCHALL "<widget class=\"Q(Label|PushButton)\" name=\"[A-Za-z0-9_]+\">" tags
         "${ui}")
  foreach(tag IN LISTS tags)
    string(REGEX REPLACE ".* name=\"([A-Za-z0-9_]+)\">" "\\1" name "${tag}")
    string(FIND "${ui}" "${tag}" start)
    string(SUBSTRING "${ui}" ${start} -1 widget)
    string(FIND "${widget}" "</widget>" end)
    string(SUBSTRING "${widget}" 0 ${end} widget)
    if(widget MATCHES "<property name=\"text\">[ \t\r\n]*<string>([^<]*)</string>")
      set(text "${CMAKE_MATCH_1}")
      yingli_ui_unescape(text)
      string(APPEND captions "    {\"${name}\", R\"yingli(${text})yingli\"},\n")
    endif()
  endforeach()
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
      yingli_ui_unescape(text)
    endif()
    string(APPEND entries "    R\"yingli(${text})yingli\",  // Edit${i}\n")
  endforeach()
  file(CONFIGURE OUTPUT ${header} CONTENT "#pragma once
// Made by cmake/FormDefaults.cmake from form1.ui: each field's text when the form opens, and the
// captions of the labels and buttons.

#include <array>
#include <string_view>
#include <utility>

namespace yingli {

inline constexpr std::array<std::string_view, 15> kFormDefaultTexts = {
${entries}};

inline constexpr std::pair<std::string_view, std::string_view> kFormCaptions[] = {
${captions}};

}  // namespace yingli
" @ONLY)
endfunction()
