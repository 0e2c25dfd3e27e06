# Writes a language file of the small localization loader from a JSON language file:
# a header line, then one "key<TAB>text" line per member. Tabs and line ends inside a text
# become spaces (the line format cannot hold them).
# Usage: cmake -DINPUT=<Language>.json -DOUTPUT=<Language>.txt -P JsonToTab.cmake
file(READ "${INPUT}" json)
string(JSON count LENGTH "${json}")
set(out "Key\tText\n")
if(count GREATER 0)
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    string(JSON key MEMBER "${json}" ${i})
    string(JSON value GET "${json}" "${key}")
    string(REGEX REPLACE "[\t\r\n]" " " value "${value}")
    string(APPEND out "${key}\t${value}\n")
  endforeach()
endif()
file(WRITE "${OUTPUT}" "${out}")
