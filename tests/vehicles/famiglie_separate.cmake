# The vehicle families stay apart: no source of a family's folder includes another family's files,
# and the shared folder (comune) includes no family's. Run as a script:
#   cmake -DCARTELLA=<the vehicles folder> -P famiglie_separate.cmake
# Every folder of CARTELLA but comune is a family. Each crossing is listed; any makes it fail.
if(NOT IS_DIRECTORY "${CARTELLA}")
  message(FATAL_ERROR "no vehicles folder: '${CARTELLA}'")
endif()
file(GLOB voci LIST_DIRECTORIES true RELATIVE "${CARTELLA}" "${CARTELLA}/*")
set(famiglie "")
foreach(v IN LISTS voci)
  if(IS_DIRECTORY "${CARTELLA}/${v}" AND NOT v STREQUAL "comune")
    list(APPEND famiglie "${v}")
  endif()
endforeach()

set(incroci "")
foreach(cartella IN LISTS famiglie ITEMS comune)
  file(GLOB_RECURSE sorgenti "${CARTELLA}/${cartella}/*.h" "${CARTELLA}/${cartella}/*.cpp")
  foreach(sorgente IN LISTS sorgenti)
    file(STRINGS "${sorgente}" righe REGEX "^[ \t]*#[ \t]*include")
    foreach(riga IN LISTS righe)
      foreach(altra IN LISTS famiglie)
        # "vehicles/<family>/...", "../<family>/..." or "<family>/..." from another folder
        if(NOT altra STREQUAL cartella AND riga MATCHES "[\"</]${altra}/")
          file(RELATIVE_PATH nome "${CARTELLA}" "${sorgente}")
          list(APPEND incroci "${nome}: ${riga}")
        endif()
      endforeach()
    endforeach()
  endforeach()
endforeach()

if(incroci)
  list(JOIN incroci "\n  " elenco)
  message(FATAL_ERROR "a vehicle folder includes another family's files:\n  ${elenco}")
endif()
list(JOIN famiglie ", " nomi)
message(STATUS "families apart: ${nomi}")
