# Read by cpack before it packs: the time the Debian package's entries carry, fixed (the same as
# the portable zip's) unless the builder sets one, so two builds give the same package.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  set(ENV{SOURCE_DATE_EPOCH} 1767225600) # 2026-01-01 00:00:00 UTC
endif()
