# namelist_sign(FILE): Authenticode-signs FILE in place with osslsigncode
# when NAMELIST_SIGN_P12 names a PKCS#12 certificate, whose password is in
# the file NAMELIST_SIGN_PASSWORD_FILE; does nothing without one. The
# password goes by file, so that no command line or log ever holds it, and
# is read as the release's check reads it (sign-password).
# NAMELIST_SIGN_TIMESTAMP_URL adds a timestamp from that server. Included by
# the cpack scripts.
set(namelist_sign_password "${CMAKE_CURRENT_LIST_DIR}/sign-password")

function(namelist_sign file)
  set(p12 "$ENV{NAMELIST_SIGN_P12}")
  if(p12 STREQUAL "")
    return()
  endif()
  set(password_file "$ENV{NAMELIST_SIGN_PASSWORD_FILE}")
  if(password_file STREQUAL "")
    message(FATAL_ERROR "NAMELIST_SIGN_P12 is set but NAMELIST_SIGN_PASSWORD_FILE, the file that holds its password, is not")
  endif()
  find_program(osslsigncode osslsigncode)
  if(NOT osslsigncode)
    message(FATAL_ERROR "osslsigncode is missing: scripts/setup installs it")
  endif()
  execute_process(
    COMMAND "${namelist_sign_password}" "${p12}" "${password_file}"
    RESULT_VARIABLE failed
    OUTPUT_VARIABLE password
    OUTPUT_STRIP_TRAILING_WHITESPACE
    ERROR_VARIABLE messages)
  if(failed)
    message(FATAL_ERROR "signing ${file}: ${messages}")
  endif()
  set(options -pkcs12 "${p12}" -readpass "${password}" -h sha256 -n namelist)
  if(NOT "$ENV{NAMELIST_SIGN_TIMESTAMP_URL}" STREQUAL "")
    list(APPEND options -ts "$ENV{NAMELIST_SIGN_TIMESTAMP_URL}")
  elseif(NOT "$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
    # Without a timestamp server the signature's time is the build's, so a
    # signed rebuild with the same certificate gives the same bytes.
    list(APPEND options -time "$ENV{SOURCE_DATE_EPOCH}")
  endif()
  file(REMOVE "${file}.signed")
  execute_process(
    COMMAND "${osslsigncode}" sign ${options} -in "${file}" -out "${file}.signed"
    RESULT_VARIABLE failed
    OUTPUT_VARIABLE messages
    ERROR_VARIABLE messages)
  file(REMOVE "${password}")
  if(failed)
    file(REMOVE "${file}.signed")
    message(FATAL_ERROR "signing ${file} with ${p12} failed (a wrong password or a broken certificate?):\n${messages}")
  endif()
  file(RENAME "${file}.signed" "${file}")
endfunction()
