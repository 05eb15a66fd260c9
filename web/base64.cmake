# base64_of_hex(<hex> <out>): the base64 text of the bytes that <hex> spells
# in hexadecimal digits, with "=" padding; for the module's bytes in the
# engine script and the hashes of the page's policy.
function(base64_of_hex hex out)
  set(digits "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/")
  string(LENGTH "${hex}" n)
  set(b64 "")
  if(n GREATER 0)
    math(EXPR last "${n} - 1")
    foreach(at RANGE 0 ${last} 6)  # three bytes (six hex digits) make four characters
      string(SUBSTRING "${hex}" ${at} 6 group)
      string(LENGTH "${group}" got)
      string(SUBSTRING "${group}000000" 0 6 group)  # the last group: zero bits after its bytes
      math(EXPR bits "0x${group}")
      math(EXPR chars "${got} / 2 + 1")  # 1, 2 or 3 bytes: 2, 3 or 4 characters
      foreach(shift 18 12 6 0)
        if(chars GREATER 0)
          math(EXPR k "(${bits} >> ${shift}) & 63")
          string(SUBSTRING "${digits}" ${k} 1 c)
          string(APPEND b64 "${c}")
        else()
          string(APPEND b64 "=")
        endif()
        math(EXPR chars "${chars} - 1")
      endforeach()
    endforeach()
  endif()
  set(${out} "${b64}" PARENT_SCOPE)
endfunction()
