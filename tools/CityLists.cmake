# The city record files of the data folder (folder and file names: string list 5001):
# the Earth's list, converted from the GeoNames places with the zones of the KStars city
# table, and the named surface features of the other bodies.

find_package(SQLite3 REQUIRED)  # the KStars city table; the builder alone reads SQLite
set(CORVANTIS_ISO3166_TABLE /usr/share/zoneinfo/iso3166.tab CACHE FILEPATH
    "Country codes and names of the time-zone database (tzdata)")

add_executable(build_city_lists ${CMAKE_CURRENT_LIST_DIR}/build_city_lists.cpp ${CMAKE_CURRENT_LIST_DIR}/JsonReader.cpp
               ${CMAKE_CURRENT_LIST_DIR}/MacRomanText.cpp ${CMAKE_CURRENT_LIST_DIR}/PlanetaryNomenclature.cpp)
target_link_libraries(build_city_lists PRIVATE corvantis_location SQLite::SQLite3 ZLIB::ZLIB)

corvantis_data_file(OUTPUT "Locations/Earth.txt"
  COMMAND build_city_lists earth ${CORVANTIS_SOURCES_DIR} ${CORVANTIS_ISO3166_TABLE}
          ${CORVANTIS_DATA_DIR}/Locations/Earth.txt ${CMAKE_BINARY_DIR}/city-lists
  DEPENDS ${CORVANTIS_ISO3166_TABLE})
# Writes one file per body; the Moon's stands for them all.
corvantis_data_file(OUTPUT "Locations/Moon.txt"
  COMMAND build_city_lists features
          ${CORVANTIS_SOURCES_DIR}/stellarium-data/usr/share/stellarium/data/nomenclature.dat
          ${CORVANTIS_DATA_DIR}/Locations)

# The postal-code files (folder: item 1 of string list 10290 inside the city folder): the
# ZIP codes of the United States from the zipcodes package, as fixed-length records sorted by
# code. That package's Canadian table holds only the first three characters of each code, so
# no Canadian file is built.
add_executable(build_postal_codes ${CMAKE_CURRENT_LIST_DIR}/build_postal_codes.cpp ${CMAKE_CURRENT_LIST_DIR}/JsonReader.cpp)
file(STRINGS ${PROJECT_SOURCE_DIR}/resources/strings/10290.txt postal_code_folder LIMIT_COUNT 1)
corvantis_data_file(OUTPUT "Locations/${postal_code_folder}/United States.txt"
  COMMAND build_postal_codes ${CORVANTIS_SOURCES_DIR}/zipcodes/package/lib/codes.js
          "${CORVANTIS_DATA_DIR}/Locations/${postal_code_folder}/United States.txt"
  DEPENDS ${PROJECT_SOURCE_DIR}/resources/strings/10290.txt)
