# Run by cpack (its External generator) after it has installed the program
# into its staging folder: makes the Windows installer from there with wixl.
# Configure found wixl and put it here (CMakeLists.txt).
if(NOT CPACK_NAMELIST_WIXL)
  message(FATAL_ERROR "wixl is missing: scripts/setup installs it (Debian package wixl), then configure again")
endif()

# The first version above this one: every installed version below it is
# replaced, every one from it up is newer.
string(REPLACE "." ";" parts "${CPACK_PACKAGE_VERSION}")
list(LENGTH parts count)
if(NOT count EQUAL 3)
  message(FATAL_ERROR "the installer needs a version of three numbers, not ${CPACK_PACKAGE_VERSION}")
endif()
list(GET parts 0 major)
list(GET parts 1 minor)
list(GET parts 2 build)
math(EXPR build "${build} + 1")
set(version_above "${major}.${minor}.${build}")

# The same version always makes the same product and package codes, a new
# version new ones; the upgrade code (namelist.wxs), fixed, is their
# namespace.
set(upgrade_code 6A0E3C52-94D1-4B4B-9D0B-2C7B1F3A9E10)
string(UUID product_code NAMESPACE ${upgrade_code} NAME "namelist ${CPACK_PACKAGE_VERSION} product" TYPE SHA1 UPPER)
string(UUID package_code NAMESPACE ${upgrade_code} NAME "namelist ${CPACK_PACKAGE_VERSION} package" TYPE SHA1 UPPER)

set(staging "${CPACK_TEMPORARY_DIRECTORY}")
file(COPY_FILE "${CPACK_NAMELIST_ICON}" "${staging}/namelist.ico")
set(msi "${CPACK_TOPLEVEL_DIRECTORY}/${CPACK_PACKAGE_FILE_NAME}.msi")

# wixl takes its summary's times from the clock, and the cabinet's from
# the files' modification times, in local time: under SOURCE_DATE_EPOCH
# both are that time, in UTC.
set(wixl "${CPACK_NAMELIST_WIXL}")
set(epoch "$ENV{SOURCE_DATE_EPOCH}")
if(NOT epoch STREQUAL "")
  find_program(faketime faketime)
  if(NOT faketime)
    message(FATAL_ERROR "faketime is missing: scripts/setup installs it")
  endif()
  file(GLOB_RECURSE staged "${staging}/*")
  execute_process(COMMAND touch -h -d "@${epoch}" ${staged} COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND date -u -d "@${epoch}" "+%Y-%m-%d %H:%M:%S"
    OUTPUT_VARIABLE frozen OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  set(wixl "${CMAKE_COMMAND}" -E env TZ=UTC "${faketime}" -f "${frozen}" "${wixl}")
endif()

# wixl finds the files the source names relative to its working folder.
execute_process(
  COMMAND ${wixl} --arch x64 -o "${msi}"
    -D "Version=${CPACK_PACKAGE_VERSION}" -D "VersionAbove=${version_above}"
    -D "ProductCode=${product_code}"
    -D "Manufacturer=${CPACK_PACKAGE_VENDOR}" -D "Summary=${CPACK_PACKAGE_DESCRIPTION_SUMMARY}"
    "${CPACK_NAMELIST_WXS}"
  WORKING_DIRECTORY "${staging}"
  RESULT_VARIABLE failed
  ERROR_VARIABLE messages)
if(failed)
  message(FATAL_ERROR "wixl failed:\n${messages}")
endif()

# wixl makes up a package code of its own whatever the source says: the
# summary is written again with the one above, and the rest as wixl wrote it.
find_program(msibuild msibuild)
if(NOT msibuild)
  message(FATAL_ERROR "msibuild is missing: scripts/setup installs it (Debian package msitools)")
endif()
execute_process(
  COMMAND "${msibuild}" "${msi}" -s "namelist ${CPACK_PACKAGE_VERSION} installer" "${CPACK_PACKAGE_VENDOR}"
    "x64;1033" "{${package_code}}"
  RESULT_VARIABLE failed
  ERROR_VARIABLE messages)
if(failed)
  message(FATAL_ERROR "msibuild could not set the installer's package code:\n${messages}")
endif()

include("${CMAKE_CURRENT_LIST_DIR}/sign.cmake")
namelist_sign("${msi}")
set(CPACK_EXTERNAL_BUILT_PACKAGES "${msi}")
