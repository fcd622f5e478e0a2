# Writes SOURCE_DATE_EPOCH as the build has it (empty where unset) into OUTPUT, and only when it
# changed: cmake -DOUTPUT=FILE -P SourceDateEpoch.cmake. What carries the time is made again
# when it changes, and only then.
file(CONFIGURE OUTPUT ${OUTPUT} CONTENT "$ENV{SOURCE_DATE_EPOCH}\n")
