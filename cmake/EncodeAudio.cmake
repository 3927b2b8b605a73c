# cmake -DDIR=... -DOGGENC=... -P EncodeAudio.cmake: every *.wav in DIR (music and effects) becomes
# *.ogg. A fixed stream serial number makes the same sound give the same bytes in every build.
file(GLOB clips "${DIR}/*.wav")
foreach(wav IN LISTS clips)
  string(REGEX REPLACE "\\.wav$" ".ogg" ogg "${wav}")
  execute_process(COMMAND "${OGGENC}" --quiet --quality=3 --serial=1 -o "${ogg}" "${wav}" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "oggenc failed on ${wav}")
  endif()
  file(REMOVE "${wav}")
endforeach()
