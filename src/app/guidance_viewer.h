// The guidance viewer.
#pragma once

void view_guidance();
