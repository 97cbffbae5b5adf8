# Run by cpack once the program is installed, stripped, into its staging
# folder, before the zip or the installer is made of it: signs the program
# there, so that both carry the signed one (signing first and stripping
# after would break the signature).
include("${CMAKE_CURRENT_LIST_DIR}/sign.cmake")
file(GLOB_RECURSE programs "${CPACK_TEMPORARY_DIRECTORY}/namelist.exe")
foreach(program IN LISTS programs)
  namelist_sign("${program}")
endforeach()
