#pragma once

/// Cross-fades to a new hub, which opens as it does after login.
void returnToHub();
/// Cross-fades to a new hub that goes straight to the home screen.
void returnHome();
