// The extended attributes of a copy, the POSIX access ACL among them.
#pragma once

#include <QByteArrayView>
#include <sys/types.h>

namespace tavrel::platform {

// The kernel's name of a file's POSIX access ACL among its extended attributes.
inline constexpr char kAccessAclName[] = "system.posix_acl_access";

// Gives `to` the extended attributes of `from`, after `to` has been given the mode bits
// `mode`. Attributes that cannot be set (security labels for a user without the right,
// say) are left out. When `from` has an access ACL that cannot be set on `to`, or
// `aclAllowed` is false, `to` gets the narrowed mode of modeWithoutAcl instead; a file
// system that refuses ACLs sets `aclAllowed` to false. False, with errno set, only when
// narrowing the mode fails.
bool copyExtendedAttributes(int from, int to, mode_t mode, bool& aclAllowed);

// The permission bits that give nobody more access than the ACL (kernel xattr form) and
// the mode did together: the owner keeps the owner bits; the group bits become what
// the owning group and every named user were granted (a named user may be a member
// of it), and the other bits what everyone else was granted at least (others, named
// users and named groups). An ACL that cannot be read leaves the owner bits only.
mode_t modeWithoutAcl(mode_t mode, QByteArrayView acl);

} // namespace tavrel::platform
