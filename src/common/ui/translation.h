#pragma once

class QCoreApplication;

// Loads Qt's French translation so that standard buttons read Oui, Non, Annuler.
bool installFrenchTranslation(QCoreApplication& app);
