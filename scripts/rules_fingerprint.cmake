# Writes OUT: a header defining the 64-bit fingerprint of the rules, the first
# 16 hex digits of a SHA-256 over the given sources (paths relative to ROOT,
# then contents), so any change to the rules' code changes it.
set(all "")
foreach(file ${SOURCES})
  file(RELATIVE_PATH name ${ROOT} ${file})
  file(SHA256 ${file} sum)
  string(APPEND all "${name} ${sum}\n")
endforeach()
string(SHA256 digest "${all}")
string(SUBSTRING ${digest} 0 16 short)
set(text "// Made at build time from the rules' sources.\n#pragma once\n#define MIRELTO_RULES_FINGERPRINT 0x${short}ull\n")
if(EXISTS ${OUT})
  file(READ ${OUT} old)
endif()
if(NOT old STREQUAL text)
  file(WRITE ${OUT} "${text}")
endif()
