// lumicraft_resources carries only compiled resources; this unit gives the archive a member.
